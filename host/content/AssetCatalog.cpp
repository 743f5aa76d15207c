/*
 * Reads enough of picture and sound files to describe them, and hands out shared asset records by
 * kind and path. load() tries the weak cache first, then finds the loader for the kind, refuses
 * paths holding "..", and calls the loader with both the full path and the path as given. The
 * built-in loaders are registered by the constructor; the one for sprites calls load() again for
 * its texture, so a sprite shares the texture record of the same path. A failure returns nullptr
 * with a message and is not cached, so the next call tries again.
 */
#include "host/content/AssetCatalog.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <vorbis/vorbisfile.h>

namespace host {

namespace fs = std::filesystem;

namespace {
// The error_code form keeps a file system error from throwing; such a file counts as not existing.
bool exists(const std::string& file) {
    std::error_code ec;
    return fs::exists(file, ec);
}
}  // namespace

// A text of 81 bytes comes back as its first 77 and three dots, 80 in all.
std::string shortened(const std::string& text) { return text.size() > 80 ? text.substr(0, 77) + "..." : text; }

bool isInsidePath(const std::string& path, std::string& why) {
    constexpr size_t kMaxPath = 1024, kMaxPart = 255;
    if (path.empty()) {
        why = "is empty";
        return false;
    }
    if (path.size() > kMaxPath) {
        why = "is longer than " + std::to_string(kMaxPath) + " bytes";
        return false;
    }
    if (path[0] == '/') {
        why = "is absolute";
        return false;
    }
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) {
        why = "holds a backslash or a NUL";
        return false;
    }
    size_t start = 0;
    // The test is <= so that a trailing slash is caught: for "a/" the second round starts at 2,
    // the size of the path, finds an empty part and refuses it.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string_view part(path.data() + start, end - start);
        if (part == "..") {
            why = "leaves its folder";
            return false;
        }
        if (part.empty() || part == ".") {
            why = "has an empty or '.' part";
            return false;
        }
        if (part.size() > kMaxPart) {
            why = "has a part longer than " + std::to_string(kMaxPart) + " bytes";
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool readPngSize(const std::string& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    // Covers the 8 signature bytes, the first chunk's length and type (4 each), and the width and
    // height that open the IHDR data.
    unsigned char h[24];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (std::memcmp(h, sig, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return false;
    auto be32 = [](const unsigned char* p) {
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
    };
    width = int(be32(h + 16));
    height = int(be32(h + 20));
    // A side of 2^31 or more turns negative in the conversion to int and is refused here together
    // with 0.
    if (width <= 0 || height <= 0) return false;
    // A picture rendered smaller than it is laid out carries its layout size
    // in a "ppSz" chunk before its pixel data; the rest of the file is not read.
    in.seekg(8 + 8 + 13 + 4);  // past the IHDR chunk
    constexpr uint32_t kMaxSide = 16384;
    // The limit bounds the walk through a file made of many small chunks. However the loop ends,
    // the IHDR size already stored stands unless a valid "ppSz" replaced it, so the result is
    // still true.
    for (int chunks = 0; chunks < 64; ++chunks) {
        unsigned char c[8];
        if (!in.read(reinterpret_cast<char*>(c), sizeof c)) break;
        uint32_t length = be32(c);
        if (std::memcmp(c + 4, "IDAT", 4) == 0 || std::memcmp(c + 4, "IEND", 4) == 0 || length > 0x7fffffffu) break;
        // A "ppSz" chunk of another length is skipped like an unknown one.
        if (std::memcmp(c + 4, "ppSz", 4) == 0 && length == 8) {
            unsigned char v[8];
            if (!in.read(reinterpret_cast<char*>(v), sizeof v)) break;
            uint32_t w = be32(v), hh = be32(v + 4);
            // Both sides must lie within 1 to 16384, otherwise neither is taken and the pixel size
            // stays.
            if (w > 0 && hh > 0 && w <= kMaxSide && hh <= kMaxSide) width = int(w), height = int(hh);
            break;
        }
        // The extra 4 bytes are the checksum that follows each chunk's data.
        in.seekg(std::streamoff(length) + 4, std::ios::cur);
    }
    return true;
}

// Walks the chunks until "data" turns up, skipping those it does not know. The length comes from
// the sizes in the headers; the samples are not read.
bool readWavInfo(const std::string& file, float& seconds, int& rate, int& channels) {
    std::ifstream in(file, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return false;
    uint32_t byteRate = 0;
    bool haveFmt = false;
    while (in) {
        char id[4];
        uint32_t size = 0;
        if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4)) return false;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return false;
            channels = fmt[2] | fmt[3] << 8;
            rate = int(uint32_t(fmt[4]) | uint32_t(fmt[5]) << 8 | uint32_t(fmt[6]) << 16 | uint32_t(fmt[7]) << 24);
            byteRate = uint32_t(fmt[8]) | uint32_t(fmt[9]) << 8 | uint32_t(fmt[10]) << 16 | uint32_t(fmt[11]) << 24;
            // Skips what is left of a longer format chunk plus the pad byte that follows an odd
            // size: a size of 18 skips 2 bytes, and 17 skips 1 + 1.
            in.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
            haveFmt = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            // The byte rate is needed for the division, so a "data" chunk that comes before "fmt "
            // or has a rate of 0 fails the read.
            if (!haveFmt || byteRate == 0) return false;
            // For example, 176400 bytes at 88200 bytes a second last 2 seconds.
            seconds = float(double(size) / double(byteRate));
            return true;
        } else {
            in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);
        }
    }
    return false;
}

bool readOggInfo(const std::string& file, float& seconds, int& rate, int& channels) {
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    char magic[4] = {};
    // The four magic bytes turn away other formats cheaply; the file is then rewound because
    // vorbisfile must read it from the start.
    if (std::fread(magic, 1, 4, f) != 4 || std::memcmp(magic, "OggS", 4) != 0 || std::fseek(f, 0, SEEK_SET) != 0) {
        std::fclose(f);
        return false;
    }
    OggVorbis_File vf;
    // On success the file belongs to vf (ov_clear closes it); on failure it is ours.
    if (ov_open_callbacks(f, &vf, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) {
        std::fclose(f);
        return false;
    }
    const vorbis_info* vi = ov_info(&vf, -1);
    const double total = ov_time_total(&vf, -1);
    // ov_time_total reports failure as a negative number. The outputs are written only when all of
    // this holds, so a failed read leaves the caller's values as they were.
    bool ok = vi && vi->rate > 0 && vi->channels > 0 && total >= 0;
    if (ok) {
        seconds = float(total);
        rate = int(vi->rate);
        channels = vi->channels;
    }
    // vi points into vf, so its values are copied out before this call.
    ov_clear(&vf);
    return ok;
}

AssetCatalog::AssetCatalog(std::string contentDir) : dir_(std::move(contentDir)) {
    auto texture = [](const std::string& full, const std::string& path,
                      std::string& error) -> std::shared_ptr<const Asset> {
        auto t = std::make_shared<Texture>();
        t->path = path;
        if (!readPngSize(full, t->width, t->height)) {
            // The file is looked up only after reading failed, to tell a missing file from one of
            // the wrong format.
            error = exists(full) ? "'" + path + "' is not a PNG picture" : "missing asset '" + path + "'";
            return nullptr;
        }
        return t;
    };
    addLoader("texture", texture);
    // The lambda keeps the address of this catalog, so the catalog must stay where it was built; a
    // copy would still load its sprites' textures through the first one.
    addLoader("sprite",
              [this](const std::string&, const std::string& path, std::string& error) -> std::shared_ptr<const Asset> {
                  auto tex = std::dynamic_pointer_cast<const Texture>(load("texture", path, error));
                  if (!tex) return nullptr;
                  auto s = std::make_shared<Sprite>();
                  s->path = path;
                  s->texture = tex;
                  // The area spans the whole picture in layout size, which a "ppSz" chunk can make
                  // larger than the stored pixels.
                  s->area = {0, 0, float(tex->width), float(tex->height)};
                  return s;
              });
    addLoader("audio",
              [](const std::string& full, const std::string& path, std::string& error) -> std::shared_ptr<const Asset> {
                  auto c = std::make_shared<AudioClip>();
                  c->path = path;
                  // The contents decide the format, not the file's extension: Ogg is tried first,
                  // then WAV.
                  if (!readOggInfo(full, c->length, c->sampleRate, c->channels) &&
                      !readWavInfo(full, c->length, c->sampleRate, c->channels)) {
                      error = exists(full) ? "'" + path + "' is not an Ogg Vorbis or PCM WAV sound"
                                           : "missing asset '" + path + "'";
                      return nullptr;
                  }
                  return c;
              });
    addLoader("font",
              [](const std::string& full, const std::string& path, std::string& error) -> std::shared_ptr<const Asset> {
                  // Only the file's presence is checked; a file that is not a font is not noticed
                  // here.
                  if (!exists(full)) {
                      error = "missing asset '" + path + "'";
                      return nullptr;
                  }
                  auto f = std::make_shared<Font>();
                  f->path = path;
                  return f;
              });
}

std::string AssetCatalog::fullPath(const std::string& path) const {
    if (!path.empty() && path[0] == '/') return path;
    return (fs::path(dir_) / path).string();
}

// Adding a kind again replaces its loader, built-in ones included. Records that are cached and
// still held are returned as before.
void AssetCatalog::addLoader(const std::string& kind, Loader loader) { loaders_[kind] = std::move(loader); }

std::shared_ptr<const Asset> AssetCatalog::load(const std::string& kind, const std::string& path, std::string& error) {
    // The path is used as written, so one file named by a relative and by an absolute path gets
    // two records.
    auto key = std::make_pair(kind, path);
    if (auto it = cache_.find(key); it != cache_.end()) {
        // An entry whose asset has been let go falls through to a fresh load, which overwrites it
        // below.
        if (auto held = it->second.lock()) return held;
    }
    auto l = loaders_.find(kind);
    if (l == loaders_.end()) {
        error = "no loader for assets of kind '" + kind + "'";
        return nullptr;
    }
    // Code may name any file (tests name fixtures by absolute path); paths
    // from content are checked with isInsidePath where they are read.
    if (path.find("..") != std::string::npos) {
        error = "asset path '" + shortened(path) + "' leaves the content folder";
        return nullptr;
    }
    auto asset = l->second(fullPath(path), path, error);
    // The cache is looked up anew because the loader may have called load() itself and added
    // entries, as the sprite loader does.
    if (asset) cache_[key] = asset;
    return asset;
}

}  // namespace host
