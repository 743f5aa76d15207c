#pragma once
// The SDL textures of one renderer: picture files decoded once per path
// (SDL2_image), textures made at run time uploaded from their RGBA pixels and
// again whenever their `version` or size changes.
#include <map>
#include <memory>
#include <string>

#include "host/core/Assets.h"

struct SDL_Renderer;
struct SDL_Texture;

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
    // Frees the uploads of run-time textures that no longer exist.
    void purge();
    void clear();
    size_t size() const { return files_.size() + runtime_.size(); }

private:
    struct Upload {
        std::weak_ptr<const Texture> owner;
        SDL_Texture* texture = nullptr;
        unsigned long version = 0;
        int width = 0, height = 0;
    };
    SDL_Texture* upload(const Texture& t, Upload& into);
    SDL_Texture* placeholder();
    SDL_Renderer* renderer_;
    std::map<std::string, SDL_Texture*> files_;
    SDL_Texture* placeholder_ = nullptr;
    std::map<const Texture*, Upload> runtime_;
};

}  // namespace host
