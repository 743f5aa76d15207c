#pragma once
// Screenshots without a display: the render system draws the current picture
// on demand into its offscreen software renderer, and the picture is written
// as a 24-bit PNG.
#include <string>

namespace host {

class Engine;

// Writes the current picture to `file` (folders made as needed). False with
// `error` when the engine has no render system or the file cannot be written.
bool captureScreenshot(Engine& engine, const std::string& file, std::string& error);

}  // namespace host
