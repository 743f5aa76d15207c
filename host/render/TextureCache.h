#pragma once
// The SDL textures of one renderer: picture files decoded once per path
// (SDL2_image) and kept while a texture record of that path is held (by the
// components and scripts of the shown scenes and the persistent objects);
// textures made at run time uploaded from their RGBA pixels and again
// whenever their `version` or size changes.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "host/core/Assets.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace host {

class AssetCatalog;
class Log;

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The SDL texture for `texture`; a missing or damaged file is logged once
    // and drawn as a plain placeholder (nullptr only when even that fails).
    SDL_Texture* get(const AssetRef<Texture>& texture, const AssetCatalog* assets, Log* log);
    // Frees the uploads of run-time textures that no longer exist and the
    // decoded picture files whose texture records nobody holds any more;
    // returns how many went.
    size_t purge();
    // Frees the decoded picture files of `candidates` (full paths) that are
    // not in `keep`, whoever still holds their records: a later draw decodes
    // them again. Returns how many went.
    size_t release(const std::set<std::string>& candidates, const std::set<std::string>& keep);
    // Which scenes the last release was worked out for (RenderSystem's key).
    std::string releasedFor;
    void clear();
    size_t size() const { return files_.size() + runtime_.size(); }
    // What the textures hold now, at four bytes a pixel (for benchmarks).
    struct Usage {
        size_t files = 0, fileBytes = 0;       // decoded picture files
        size_t runtime = 0, runtimeBytes = 0;  // textures made at run time
    };
    Usage usage() const;
    // Picture files are decoded in one picture for at most this long (the
    // first always is); the rest are left out of that picture and decoded when
    // a later one draws them. Negative: no limit.
    double decodeBudgetSeconds = -1;
    // Called before each picture: the budget starts again.
    void beginPicture() {
        spentSeconds_ = 0;
        decodedInPicture_ = 0;
    }
    // Whether every pixel of a decoded picture file is opaque (such a picture,
    // drawn untinted, needs no blending).
    static bool opaque(SDL_Texture* texture);
    // Whether the picture file of `texture` is decoded already.
    bool has(const AssetRef<Texture>& texture, const AssetCatalog* assets) const;

private:
    struct Upload {
        std::weak_ptr<const Texture> owner;
        SDL_Texture* texture = nullptr;
        unsigned long version = 0;
        int width = 0, height = 0;
    };
    SDL_Texture* upload(const Texture& t, Upload& into);
    SDL_Texture* placeholder();
    // The texture of a decoded picture file (freed here), or null with `error`.
    SDL_Texture* textureOf(SDL_Surface* decoded, std::string& error);
    SDL_Renderer* renderer_;
    double spentSeconds_ = 0;
    int decodedInPicture_ = 0;
    struct File {
        std::weak_ptr<const Texture> owner;
        SDL_Texture* texture = nullptr;
    };
    std::map<std::string, File> files_;
    SDL_Texture* placeholder_ = nullptr;  // shared by every damaged picture
    std::map<const Texture*, Upload> runtime_;
};

}  // namespace host
