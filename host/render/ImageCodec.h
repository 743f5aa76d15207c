#pragma once
// Picture files in memory: PNG and JPEG encoding (stb_image_write) and
// decoding of PNG, JPEG and the other formats SDL2_image reads.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/core/Assets.h"

namespace host {

// The texture's RGBA pixels as a PNG file: 4 channels, or 3 (RGB) with
// `alpha` false. Empty when the texture has no pixels.
std::vector<unsigned char> encodePng(const Texture& texture, bool alpha = true);
// As a JPEG file (RGB) of `quality` 1..100. Empty when the texture has no pixels.
std::vector<unsigned char> encodeJpeg(const Texture& texture, int quality = 90);
// A texture with RGBA pixels from a picture file's bytes; nullptr with `error`.
std::shared_ptr<Texture> decodeImage(std::span<const unsigned char> bytes, std::string& error);

// Whether the bytes look like a PNG file: a structural check (signature, every
// chunk inside the file with a correct CRC, IHDR first with a size of at most
// 16384x16384, some IDAT, IEND last) before any decoder sees them, so a
// damaged file cannot send one into an endless read. False with `error`.
bool isPng(std::span<const unsigned char> bytes);
bool checkPng(std::span<const unsigned char> bytes, std::string& error);
// A picture file's bytes, at most `limit` of them; false with `error`.
bool readFileBytes(const std::string& file, std::vector<unsigned char>& out, std::string& error,
                   size_t limit = 64u << 20);

// Writes bytes to a file, replacing it. False with `error`.
bool writeBytes(const std::string& file, std::span<const unsigned char> bytes, std::string& error);

}  // namespace host
