#pragma once
// Draws the picture: every live Drawable in draw order (host::drawRank; two
// drawables on one object in component order) through the main camera,
// after clearing to the camera's background colour. Without a main camera
// the picture is black.
//
// With a display set (a window) it draws in every frame's render phase. With
// none (headless) it draws nothing by itself; captureScreen() draws the
// current picture on demand into an offscreen software renderer, which is
// also what screenshots use in a window.
//
// While an asynchronous scene load waits (a loading screen), each drawn frame
// also decodes a few of the pictures that the waiting scene's active objects
// draw, then those of the prefabs it refers to, within a small time budget, so
// the first frames of the new scene do not stall on decoding. The first picture drawn into a display decodes only
// its first picture file (the background); the others show from the next.
//
// Pictures last as long as what draws them: a scene's own go with it (their
// texture records are let go), and those of prefabs, whose roots live as long
// as the content loader, are kept only while an instance of the prefab lives,
// or while a waiting scene refers to the prefab, or the shown one does and no
// other waits; each time the shown and waiting scenes change, the others are freed.
#include <memory>
#include <set>
#include <string>

#include "host/core/System.h"
#include "host/render/Display.h"
#include "host/render/SdlPainter.h"

namespace host {

class Engine;

class RenderSystem : public System {
public:
    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;

    // Draws every frame into `display` from now on; nullptr: only on demand.
    void setDisplay(Display* display) { display_ = display; }
    Display* display() const { return display_; }

    void render() override;

    // Draws the current picture into `display` now.
    void drawInto(Display& display) { drawInto(display, display.pictureArea(), true); }
    // The current picture, drawn now: 1920x1080, RGBA rows from the top, alpha 255.
    std::shared_ptr<Texture> captureScreen();
    // The offscreen picture captureScreen() draws into (none before the first).
    Display* offscreenDisplay() const { return offscreen_.get(); }
    // How many drawables the last picture drew.
    int drawnCount() const { return drawn_; }

    // The view of the main camera (none: a view of the origin).
    View mainView() const;

    // Decodes pictures of the waiting scenes into `display` until `budgetSeconds`
    // have passed (at least one picture); returns how many are still to decode.
    size_t preparePending(Display& display, double budgetSeconds);
    double prepareBudgetSeconds = 0.006;

    // The decoded pictures freed so far because no shown, waiting or
    // persistent object used them any more (prefab pictures only).
    size_t releasedCount() const { return released_; }

private:
    // `area`: where the picture goes in the renderer's current target;
    // `begin`: whether the display prepares its picture first.
    void drawInto(Display& display, Letterbox area, bool begin);
    // The picture drawn into a texture of `display`'s own renderer (its
    // pictures are decoded already), or null when that renderer cannot.
    std::shared_ptr<Texture> captureWith(Display& display);
    std::string scenesKey() const;
    void releaseLeftPictures(TextureCache& cache);
    Engine& engine_;
    std::set<std::string> prefabPictures_;  // full paths of every picture a prefab seen so far draws
    size_t released_ = 0;
    Display* display_ = nullptr;
    const Display* firstShown_ = nullptr;  // the display whose first picture was drawn
    std::unique_ptr<OffscreenDisplay> offscreen_;
    int drawn_ = 0;
};

}  // namespace host
