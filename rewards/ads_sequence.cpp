/*
 * Asks the shared AssignAdIds_QZ object for a banner on enable, and for an interstitial when
 * checking_counter brings the count to 2, 4 or 6.
 */
#include "rewards/ads_sequence.h"

#include <string>

#include "ads/AssignAdIds_QZ.h"

namespace game {

namespace {
// Each request is logged ("Interstitial request: JustStatic (N)", N counting
// the run's requests), which puts it in the trace.
void requestAd(host::Engine& engine) {
    // Without an ads object nothing is requested or logged, yet the caller's count has already
    // moved on.
    AssignAdIds_QZ* ads = AssignAdIds_QZ::instance.get();
    if (!ads) return;
    ads->CallInterstitialAd(Adspref::JustStatic, false);
    engine.log.info("Interstitial request: JustStatic (" + std::to_string(ads->interstitialRequests()) + ")");
}
}  // namespace

void ads_sequence::onEnable() {
    if (AssignAdIds_QZ* ads = AssignAdIds_QZ::instance.get()) ads->ShowBanner();
}

void ads_sequence::checking_counter() {
    ++ads_counter;
    auto& log = engine().log;
    log.debug("ads counter ka number hai " + std::to_string(ads_counter));
    if (ads_counter == 2) {
        log.debug("static ad 1oosri bar " + std::to_string(ads_counter));
        requestAd(engine());
    } else if (ads_counter == 4) {
        log.debug("static ad 2oosri bar " + std::to_string(ads_counter));
        requestAd(engine());
    } else if (ads_counter == 6) {
        // Back to 0 so the next call counts as 1: seven calls leave the counter at 1, 2, 3, 4, 5,
        // 0, 1.
        ads_counter = 0;
        requestAd(engine());
    }
}

void ads_sequence::describe(host::ClassInfo<ads_sequence>& c) {
    c.field("ads_counter", &ads_sequence::ads_counter).method("checking_counter", &ads_sequence::checking_counter);
}

}  // namespace game
