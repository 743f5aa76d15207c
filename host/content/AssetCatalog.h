#pragma once
// Loads assets from the content folder by path and kind. An asset is read once
// for as long as something holds it: the catalog keeps only weak references,
// so the pictures of a scene that has gone (and the textures the renderer made
// of them) can be let go, while every holder of a path shares one record.
// Built-in kinds: "sprite" and "texture" (PNG), "audio" (WAV), "font" (TTF).
// Other host modules add kinds with addLoader (animation clips, for one).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "host/core/Assets.h"

namespace host {

class AssetCatalog {
public:
    // Returns the asset or nullptr with `error` set.
    using Loader = std::function<std::shared_ptr<const Asset>(const std::string& fullPath, const std::string& path,
                                                              std::string& error)>;

    explicit AssetCatalog(std::string contentDir);

    const std::string& contentDir() const { return dir_; }
    std::string fullPath(const std::string& path) const;

    void addLoader(const std::string& kind, Loader loader);
    std::shared_ptr<const Asset> load(const std::string& kind, const std::string& path, std::string& error);

    template <class A>
    AssetRef<A> get(const std::string& path) {
        std::string error;
        return std::dynamic_pointer_cast<const A>(load(A::kAssetKind, path, error));
    }

private:
    std::string dir_;
    std::map<std::string, Loader> loaders_;
    std::map<std::pair<std::string, std::string>, std::weak_ptr<const Asset>> cache_;
};

// Whether `path` names a file inside a folder: relative, without "." or ".."
// parts, empty parts or backslashes, and short enough for the file system
// (at most 1024 bytes, 255 a part). False with `why` set otherwise.
bool isInsidePath(const std::string& path, std::string& why);

// At most 80 characters of `text`, for messages.
std::string shortened(const std::string& text);

// Reads the size a PNG picture is laid out at: its pixel size, or the size in
// its "ppSz" chunk (two big-endian 32-bit numbers, width and height) when it
// was rendered smaller than that. False when it is not a PNG.
bool readPngSize(const std::string& file, int& width, int& height);
// Reads the length of a PCM WAV file. False when it is not one.
bool readWavInfo(const std::string& file, float& seconds, int& rate, int& channels);
// Reads the length of an Ogg Vorbis file (from its last page, without
// decoding it). False when it is not one.
bool readOggInfo(const std::string& file, float& seconds, int& rate, int& channels);

}  // namespace host
