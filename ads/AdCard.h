#pragma once
// The ad on screen as a child sees it: a full-screen card over everything,
// with the creative picture, a countdown for rewarded videos and a round
// close control that appears within 5 s (AdClient::kCloseControlAfter).
// The card follows the ad client's state each frame; a tap on the control
// closes the ad.
namespace host {
class AdClient;
}

namespace game::adcard {

// Shows, updates or removes the card for the ad on screen (nullptr: none).
void sync(host::AdClient* onScreen, const char* serverBase);
void reset();
// The banner: a strip at the bottom or the top edge, centred between the
// corners where the home and panel buttons sit; taps pass through it.
void syncBanner(bool showing, bool top);

}  // namespace game::adcard
