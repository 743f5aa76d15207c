/*
 * Captures and encodes the picture in memory before touching the disk, so a failed capture creates
 * no folder or file.
 */
#include "host/platform/headless/Screenshot.h"

#include <filesystem>

#include "host/core/Engine.h"
#include "host/render/ImageCodec.h"
#include "host/render/RenderSystem.h"

namespace host {

bool captureScreenshot(Engine& engine, const std::string& file, std::string& error) {
    RenderSystem* render = engine.system<RenderSystem>();
    if (!render) {
        error = "screenshots need the render system, which this engine lacks";
        return false;
    }
    auto picture = render->captureScreen();
    if (!picture || !picture->rgba) {
        error = "the picture could not be drawn";
        return false;
    }
    auto png = encodePng(*picture, false);
    std::filesystem::path parent = std::filesystem::path(file).parent_path();
    std::error_code ec;
    // A bare file name has an empty parent and needs no folder. The error code is not read; the
    // result comes from writeBytes.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    return writeBytes(file, png, error);
}

}  // namespace host
