#pragma once
// The ad on screen as a child sees it: a full-screen card over everything,
// with the creative picture, a countdown for rewarded videos and a round
// close control that appears within 5 s (AdTransport::kCloseControlAfter).
// The card follows the ad transport's state each frame; a tap on the control
// closes the ad, a tap on the creative is the network's click (nothing is
// opened: the ad server only counts it).
#include <memory>
#include <string>

namespace host {
class AdTransport;
}

namespace game::adcard {

struct Card;
struct Strip;
// The card and the banner strip on screen (the engine's ad networks hold it).
struct State {
    State();
    ~State();
    std::unique_ptr<Card> card;
    std::unique_ptr<Strip> strip;
};

// Shows, updates or removes the card for the ad on screen (nullptr: none).
void sync(State& state, host::AdTransport* onScreen, const char* serverBase);
// Removes the card and the strip.
void reset(State& state);

// The banner: a strip at the bottom or the top edge, centred between the
// corners where the home and panel buttons sit, showing the creative the ad
// server sent; taps pass through it to the room.
struct Banner {
    bool showing = false;
    bool top = false;
    std::string creative;  // a path on the ad server or an address
    std::string server;    // the network's ad server (for a path)
};
void syncBanner(State& state, const Banner& banner);
// The banner strip's picture has come (for tests and the trace).
bool bannerPictureShown(const State& state);

}  // namespace game::adcard
