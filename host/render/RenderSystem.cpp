#include "host/render/RenderSystem.h"

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <exception>
#include <vector>

#include "host/content/AssetCatalog.h"
#include "host/core/Camera.h"
#include "host/core/DrawOrder.h"
#include "host/core/Engine.h"
#include "host/core/Guard.h"
#include "host/core/Scene.h"
#include "host/core/SceneManager.h"
#include "host/render/Letterbox.h"

namespace host {

namespace {
Camera* mainCamera(const Engine& e) {
    Object* o = e.findWithTag("MainCamera");
    Camera* c = o ? o->get<Camera>() : nullptr;
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

Uint8 colorByte(float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

struct Entry {
    const Drawable* drawable;
    const Component* component;
    DrawRank rank;
    int index;  // among its object's components
};
}  // namespace

RenderSystem::RenderSystem(Engine& engine) : System(SystemSlot::Render), engine_(engine) {}
RenderSystem::~RenderSystem() = default;

View RenderSystem::mainView() const {
    View v;
    v.width = kPictureWidth;
    v.height = kPictureHeight;
    if (Camera* cam = mainCamera(engine_)) {
        Vec2 screen = engine_.input.screenSize;
        float aspect = screen.y > 0 ? screen.x / screen.y : float(kPictureWidth) / float(kPictureHeight);
        v.center = cam->object().position().xy();
        v.halfExtents = {cam->orthographicSize * aspect, cam->orthographicSize};
    }
    return v;
}

void RenderSystem::render() {
    if (!display_) return;
    // The first picture of a display shows as soon as its first picture file
    // (the background, drawn first) is decoded; the others follow in the next.
    bool first = display_ != firstShown_;
    if (first) display_->textures().decodeBudgetSeconds = 0;
    drawInto(*display_);
    if (first) {
        display_->textures().decodeBudgetSeconds = -1;
        firstShown_ = display_;
    }
    preparePending(*display_, prepareBudgetSeconds);
}

namespace {
void collectPictures(const Object& o, std::vector<AssetRef<Texture>>& out) {
    if (!o.activeSelf()) return;
    for (auto& c : o.components())
        if (auto* d = dynamic_cast<const Drawable*>(c.get())) d->pictures(out);
    for (auto& ch : o.children()) collectPictures(*ch, out);
}
// Every picture under `o`, inactive objects included (they may show later).
void collectAllPictures(const Object& o, std::vector<AssetRef<Texture>>& out) {
    for (auto& c : o.components())
        if (auto* d = dynamic_cast<const Drawable*>(c.get())) d->pictures(out);
    for (auto& ch : o.children()) collectAllPictures(*ch, out);
}

void collectScene(const Scene& s, std::vector<AssetRef<Texture>>& out) {
    for (auto& r : s.roots()) collectAllPictures(*r, out);
    for (auto& t : s.templates()) collectAllPictures(*t, out);
}
}  // namespace

std::string RenderSystem::scenesKey() const {
    // Every activation counts a load; a waiting scene adds its name.
    std::string key = std::to_string(engine_.scenes().loadCount());
    for (const Scene* s : engine_.scenes().pendingScenes()) key += "|" + s->name;
    return key;
}

void RenderSystem::releaseLeftPictures(TextureCache& cache) {
    const AssetCatalog* assets = engine_.service<AssetCatalog>();
    auto full = [&](const AssetRef<Texture>& t) { return assets ? assets->fullPath(t->path) : t->path; };
    const std::vector<const Scene*> waiting = engine_.scenes().pendingScenes();
    const Scene* shown = engine_.activeScene();
    // What stays: the shown, waiting and persistent objects' pictures, those
    // of the prefabs a waiting scene refers to, and, while no scene waits,
    // those of the prefabs the shown one refers to (decoded at its gate).
    std::vector<AssetRef<Texture>> used, prefabs;
    for (const Scene* s : waiting) collectScene(*s, used);
    if (shown) collectScene(*shown, used);
    collectScene(engine_.persistentScene(), used);
    for (const Scene* s : waiting)
        for (const Object* p : s->referencedPrefabs) collectAllPictures(*p, prefabs);
    size_t keptPrefabs = prefabs.size();
    if (shown) {
        for (const Object* p : shown->referencedPrefabs) collectAllPictures(*p, prefabs);
        if (waiting.empty()) keptPrefabs = prefabs.size();
    }
    for (auto& t : prefabs)
        if (t && !t->rgba) prefabPictures_.insert(full(t));
    std::set<std::string> keep;
    for (auto& t : used)
        if (t && !t->rgba) keep.insert(full(t));
    for (size_t i = 0; i < keptPrefabs; ++i)
        if (prefabs[i] && !prefabs[i]->rgba) keep.insert(full(prefabs[i]));
    released_ += cache.release(prefabPictures_, keep);
}

size_t RenderSystem::preparePending(Display& display, double budgetSeconds) {
    auto scenes = engine_.scenes().pendingScenes();
    if (scenes.empty() || !display.renderer()) return 0;
    const AssetCatalog* assets = engine_.service<AssetCatalog>();
    std::vector<AssetRef<Texture>> wanted;
    for (const Scene* s : scenes)
        for (auto& r : s->roots()) collectPictures(*r, wanted);
    // Then what its scripts may make from prefabs once it shows (the scene's
    // own objects first: they are drawn in its first frame).
    for (const Scene* s : scenes)
        for (const Object* p : s->referencedPrefabs) collectPictures(*p, wanted);
    TextureCache& cache = display.textures();
    uint64_t start = SDL_GetPerformanceCounter();
    double tick = double(SDL_GetPerformanceFrequency());
    size_t left = 0;
    bool decoded = false;
    for (auto& t : wanted) {
        if (cache.has(t, assets)) continue;
        if (decoded && double(SDL_GetPerformanceCounter() - start) / tick >= budgetSeconds) {
            ++left;
            continue;
        }
        cache.get(t, assets, &engine_.log);
        decoded = true;
    }
    return left;
}

void RenderSystem::drawInto(Display& display, Letterbox area, bool begin) {
    SDL_Renderer* r = display.renderer();
    if (!r) return;
    if (begin) display.beginPicture();
    display.textures().beginPicture();
    Camera* cam = mainCamera(engine_);
    Color bg = cam ? cam->backgroundColor : Color{0, 0, 0, 1};
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, colorByte(bg.r), colorByte(bg.g), colorByte(bg.b), 255);
    const SDL_Rect picture{area.x, area.y, area.w, area.h};
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(r, &picture);
    drawn_ = 0;
    if (!cam) return;

    std::vector<Entry> list;
    for (Drawable* d : engine_.liveOf<Drawable>()) {
        auto* c = dynamic_cast<const Component*>(d);
        const Object& o = c->object();
        int index = 0;
        for (auto& each : o.components()) {
            if (each.get() == c) break;
            ++index;
        }
        list.push_back({d, c, drawRank(o), index});
    }
    std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
        if (a.rank < b.rank) return true;
        if (b.rank < a.rank) return false;
        return a.index < b.index;
    });

    View view = mainView();
    view.x = area.x;
    view.y = area.y;
    view.width = area.w;
    view.height = area.h;
    SdlPainter painter(r, display.textures(), view, engine_.service<AssetCatalog>(), &engine_.log);
    for (auto& e : list) {
        callGuarded(*e.component, "draw", [&] {
            e.drawable->draw(painter);
            ++drawn_;
        });
    }
    TextureCache& cache = display.textures();
    if (std::string key = scenesKey(); cache.releasedFor != key) {
        // The shown or waiting scenes changed: the pictures of those left go now.
        releaseLeftPictures(cache);
        cache.releasedFor = key;
        cache.purge();
#if defined(__GLIBC__)
        // A left scene's pixels are many large blocks: give them back to the
        // system rather than keep the heap at its largest.
        malloc_trim(0);
#endif
    } else {
        cache.purge();
    }
}

std::shared_ptr<Texture> RenderSystem::captureWith(Display& display) {
    SDL_Renderer* r = display.renderer();
    SDL_RendererInfo info;
    if (!r || SDL_GetRendererInfo(r, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE)) return nullptr;
    SDL_Texture* target =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kPictureWidth, kPictureHeight);
    if (!target) return nullptr;
    SDL_Texture* shown = SDL_GetRenderTarget(r);
    std::shared_ptr<Texture> t;
    if (SDL_SetRenderTarget(r, target) == 0) {
        drawInto(display, Letterbox{}, false);
        t = std::make_shared<Texture>();
        t->width = kPictureWidth;
        t->height = kPictureHeight;
        t->rgba = std::make_shared<std::vector<unsigned char>>(size_t(kPictureWidth) * kPictureHeight * 4);
        if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, t->rgba->data(), kPictureWidth * 4) != 0) {
            t = nullptr;
        } else {
            for (size_t i = 3; i < t->rgba->size(); i += 4) (*t->rgba)[i] = 255;
            t->version = 1;
        }
        SDL_SetRenderTarget(r, shown);
    }
    SDL_DestroyTexture(target);
    return t;
}

std::shared_ptr<Texture> RenderSystem::captureScreen() {
    // A window draws the picture with the pictures it has decoded already; a
    // separate offscreen picture would decode (and hold) them all again.
    if (display_ && display_ != offscreen_.get())
        if (auto t = captureWith(*display_)) return t;
    if (!offscreen_) offscreen_ = std::make_unique<OffscreenDisplay>();
    if (!offscreen_->ok()) {
        engine_.log.error(std::string("cannot make the offscreen picture: ") + SDL_GetError());
        return nullptr;
    }
    drawInto(*offscreen_);
    return offscreen_->readPixels();
}

}  // namespace host
