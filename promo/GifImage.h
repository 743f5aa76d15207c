#pragma once
// Plays an animated GIF in a raw image: the file is decoded whole into frames
// (promo/GifDecoder), and each frame is shown for its delay, counted in real
// time, looping as the file asks. One texture is shown and its pixels swapped
// frame by frame, so playing allocates nothing; the frames are freed by
// Clear(), by the next Load() and when the object goes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/routine/Script.h"

namespace host {
class RawImage;
struct Texture;
}  // namespace host

namespace game {

class GifImage : public host::Script {
public:
    host::Ref<host::RawImage> rawImage;  // where the frames show (this object's raw image when unset)
    bool autoPlay = true;
    // State, for scripts and tests.
    std::string bundleId;  // the app whose picture is loaded
    int frame = 0;         // the frame on show
    int frameCount = 0;
    int heldKilobytes = 0;  // pixels held by the frames

    // Decodes `path` and shows its first frame (playing when `autoPlay`).
    // False, with one warning, for a missing or damaged file or one past the
    // playing limits; the raw image is then left as it was.
    bool Load(const std::string& path, const std::string& bundle);
    void Play();
    void Stop();
    // Frees the frames and takes the texture off the raw image.
    void Clear();
    bool loaded() const { return !frames_.empty(); }

    void onUpdate() override;
    void onDestroy() override { Clear(); }

    static void describe(host::ClassInfo<GifImage>& c);

private:
    host::RawImage* target();
    void show(size_t index);
    std::vector<std::shared_ptr<std::vector<unsigned char>>> frames_;
    std::vector<int> delaysMs_;
    std::int64_t totalMs_ = 0;  // a long GIF's frames add up past an int
    int loops_ = 0;
    std::shared_ptr<host::Texture> texture_;
    double startedAt_ = 0;
    bool playing_ = false;
};

}  // namespace game
