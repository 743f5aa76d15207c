#pragma once
// The sandbox's pictures as PNG files in memory (stb_image_write).
#include <string>

namespace sandbox {

// `rgb` holds w*h pixels of three bytes each, row by row from the top.
std::string rgbPng(int w, int h, const std::string& rgb);

}  // namespace sandbox
