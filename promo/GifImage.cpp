/*
 * Loads a decoded GIF into shared pixel buffers and plays it by pointing one texture at a
 * different buffer. Load fills the frames and their delays, then gives the texture to the raw
 * image; onUpdate works out the due frame from the real time since Play, and show swaps it in.
 */
#include "promo/GifImage.h"

#include "host/core/Assets.h"
#include "host/ui/RawImage.h"
#include "promo/GifDecoder.h"

namespace game {

host::RawImage* GifImage::target() { return rawImage ? rawImage.get() : object().get<host::RawImage>(); }

bool GifImage::Load(const std::string& path, const std::string& bundle) {
    Clear();
    std::string error;
    auto anim = promo::loadGifFile(path, error);
    if (!anim) {
        host::engine().log.warning("GifImage: " + path + " not shown: " + error);
        return false;
    }
    bundleId = bundle;
    // Each size is added before the move below empties the decoded frame.
    size_t bytes = 0;
    for (auto& f : anim->frames) {
        bytes += f.rgba.size();
        frames_.push_back(std::make_shared<std::vector<unsigned char>>(std::move(f.rgba)));
        // Browsers show frames of under 20 ms at 100 ms; so does this player.
        delaysMs_.push_back(f.delayMs < 20 ? 100 : f.delayMs);
        totalMs_ += delaysMs_.back();
    }
    loops_ = anim->loopCount;
    frameCount = int(frames_.size());
    heldKilobytes = int(bytes >> 10);
    texture_ = std::make_shared<host::Texture>();
    texture_->path = path;
    texture_->width = anim->width;
    texture_->height = anim->height;
    show(0);
    if (host::RawImage* raw = target()) raw->texture = texture_;
    if (autoPlay) Play();
    return true;
}

void GifImage::show(size_t index) {
    if (index >= frames_.size() || !texture_) return;
    frame = int(index);
    texture_->rgba = frames_[index];
    // Path and size stay the same between frames, so the version number is what marks the swap.
    ++texture_->version;
}

// Restarts from the first frame, also after Stop; there is no resuming.
void GifImage::Play() {
    if (frames_.empty()) return;
    playing_ = true;
    startedAt_ = host::engine().time.unscaledD;
    show(0);
}

void GifImage::Stop() { playing_ = false; }

void GifImage::Clear() {
    playing_ = false;
    // Takes the texture off only if it is still this player's, so a picture set by other code
    // stays.
    if (host::RawImage* raw = gameObject() ? target() : nullptr; raw && texture_ && raw->texture == texture_)
        raw->texture = nullptr;
    frames_.clear();
    frames_.shrink_to_fit();
    delaysMs_.clear();
    totalMs_ = loops_ = 0;
    texture_.reset();
    frame = frameCount = heldKilobytes = 0;
    bundleId.clear();
}

void GifImage::onUpdate() {
    if (!playing_ || frames_.size() < 2 || totalMs_ <= 0) return;
    // Measured from the start, so a late update skips frames instead of slowing the animation.
    // With delays of 100 and 200 ms, 750 ms wraps to 150 and shows frame 1; with two loops, 750 is
    // past 600 and playing ends.
    auto ms = std::int64_t((host::engine().time.unscaledD - startedAt_) * 1000.0);
    if (loops_ > 0 && ms >= totalMs_ * loops_) {
        // A GIF that loops a set number of times rests on its last frame.
        playing_ = false;
        show(frames_.size() - 1);
        return;
    }
    ms %= totalMs_;
    size_t i = 0;
    while (i + 1 < delaysMs_.size() && ms >= delaysMs_[i]) ms -= delaysMs_[i++];
    if (int(i) != frame) show(i);
}

void GifImage::describe(host::ClassInfo<GifImage>& c) {
    c.field("rawImage", &GifImage::rawImage)
        .field("autoPlay", &GifImage::autoPlay)
        .field("bundleId", &GifImage::bundleId)
        .field("frame", &GifImage::frame)
        .field("frameCount", &GifImage::frameCount)
        .field("heldKilobytes", &GifImage::heldKilobytes)
        .method("Play", &GifImage::Play)
        .method("Stop", &GifImage::Stop)
        .method("Clear", &GifImage::Clear);
}

}  // namespace game
