/*
 * Holds the game's ad ids and banner switch, and sends its retention and level analytics. On
 * creation the stored preferences override the values set on the script; three seconds later newer
 * remote settings are copied into those preferences, to be picked up by the next creation. The
 * registered instance also drives the ad networks each frame and decides whether a banner is
 * requested, shown, hidden or destroyed. AdsInitilizer starts the networks once the device is
 * reachable, after reading the consent for personalised ads. APICheck judges the device by Android
 * API level and model name.
 */
#include "ads/AssignAdIds_QZ.h"

#include "host/net/ServicesConfig.h"

#include <charconv>
#include <cstdio>

#include "ads/AdNetworks.h"
#include "ads/AdsCaller_QZ.h"
#include "host/analytics/Analytics.h"
#include "host/net/Network.h"
#include "host/net/RemoteSettings.h"
#include "host/services/Application.h"
#include "host/services/PrefStore.h"
#include "kit/ScriptKit.h"

namespace game {

host::Ref<AssignAdIds_QZ> AssignAdIds_QZ::instance;
// Empty until onCreate copies the stored or scene value into it. The AppLovin setup takes its SDK
// key from here.
std::string AssignAdIds_QZ::_lovinid;
// Stays false until CallAdsNow has read the preference, so analytics batches sent before that
// carry no consent.
bool AdsInitilizer::PersonlizedAds = false;
bool AdsInitilizer::networksStarted = false;
host::Ref<APICheck> APICheck::instance;
bool APICheck::IsChinaMobile = false;

std::span<const char* const> enumNames(BannerType) {
    static const char* const names[] = {"None", "Simple_Banner", "Smart_Banner", "Adaptive_Banner"};
    return names;
}
std::span<const char* const> enumNames(ShowBannerEnum) {
    static const char* const names[] = {"hideBanner", "showBanner"};
    return names;
}
std::span<const char* const> enumNames(AdPosition) {
    static const char* const names[] = {"Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};
    return names;
}

// ------------------------------------------------------------ start date ---

namespace {
constexpr int64_t kEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 in ticks since 0001-01-01
// Set in the stored value when a date is written, which makes the stored number negative.
constexpr uint64_t kLocalBit = uint64_t(1) << 63;
// Keeps the low 62 bits when a date is read, which removes the flag bit and leaves the plain tick
// count.
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFF;

// Without a clock the time is 0, which is the start of 1970.
int64_t nowMicros() {
    host::Clock* c = host::clock();
    return c ? c->utcMicros() : 0;
}
}  // namespace

std::string startDateText(int64_t utcMicros) {
    // One microsecond is ten ticks. For 0 microseconds the ticks are 621355968000000000, and with
    // the top bit set the text becomes "-8602016068854775808". startDateMicros turns that text
    // back into 0.
    uint64_t ticks = uint64_t(kEpochTicks + utcMicros * 10) | kLocalBit;
    return std::to_string(int64_t(ticks));
}

int64_t startDateMicros(const std::string& text) {
    int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text has to be one number: empty text, trailing characters, a leading space or a
    // value beyond 64 bits all throw.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        throw std::runtime_error("String '" + text + "' was not recognized as a valid date value.");
    int64_t ticks = int64_t(uint64_t(v) & kTicksMask);
    return (ticks - kEpochTicks) / 10;
}

// -------------------------------------------------------------- creation ---

void AssignAdIds_QZ::onCreate() {
    // Registered before the block below, so other scripts find the instance even if a later step
    // fails.
    instance.reset(this);
    catchAll([&] {
        if (auto* app = host::application()) app->sleepTimeout = -1;  // never dims
        engine().dontDestroyOnLoad(gameObject());
        host::PrefStore& p = host::prefs();
        // The current field is the fallback, so a value set on the script stays in use until a
        // stored one exists.
        admobBanner = p.getString("admobBanner", admobBanner);
        admobInterstial = p.getString("admobInterstial", admobInterstial);
        admobRewarded = p.getString("admobRewarded", admobRewarded);
        showBanner = ShowBannerEnum(p.getInt("show_banner", int(showBanner)));
        bannerType = BannerType(p.getInt("banner_type", int(bannerType)));
        // Only the static copy takes the stored key; the LovinID field keeps its own value and
        // remains the fallback in UpdateAdIds.
        _lovinid = p.getString("LovinID", LovinID);
        // Throws if the stored start date cannot be read, and the steps below it in this block are
        // then not reached.
        SendRetentionAnalytics();
        // Every address links open comes from the services settings (empty: the button is hidden).
        auto* app = host::application();
        auto* services = host::engine().service<host::ServicesConfig>();
        // Cleared first, so a value set on the script does not survive when the store page or the
        // application is missing. With both present and the identifier com.example.game, the
        // address ends in "?id=com.example.game".
        rates_us.clear();
        if (app && services && !services->storePage.empty()) rates_us = services->storePage + "?id=" + app->identifier;
        moreGames = services ? services->moreGames : std::string();
        privacypolicy = services ? services->privacyPolicy : std::string();
        startRoutine(CallForUpdateAdIds(), "CallForUpdateAdIds");
    });
    // Analytics batches carry the consent choice and the family flag.
    if (host::Analytics* a = host::analytics())
        a->flags = [] {
            // Looks up the instance on each call instead of capturing this, so a batch carries the
            // flags of the moment and still works when no instance is left.
            AssignAdIds_QZ* ads = instance.get();
            return host::ConsentFlags{AdsInitilizer::PersonlizedAds, ads ? ads->IsForFamily : false};
        };
}

// --------------------------------------------------------- remote update ---

host::Routine AssignAdIds_QZ::CallForUpdateAdIds() {
    co_await host::RealSeconds(3);
    catchAll([&] { UpdateAdIds(); });
}

// Copies remote values into the preferences when the remote updateCounter is higher than the
// stored one. With 3 stored, a remote 3 changes nothing and a remote 4 copies the whole set once.
// The fields in memory stay as they are, so new ids and banner settings apply from the next
// onCreate. Remote changes therefore need a raised counter to be noticed.
void AssignAdIds_QZ::UpdateAdIds() {
    host::RemoteSettings& r = need(host::remoteSettings(), "remote settings");
    host::PrefStore& p = host::prefs();
    int remote = r.getInt("updateCounter", 0);
    if (p.getInt("updateCounter", 0) >= remote) return;
    p.setInt("updateCounter", remote);
    p.setInt("show_banner", r.getInt("show_banner", int(showBanner)));
    p.setInt("banner_type", r.getInt("banner_type", int(bannerType)));
    // The fallback here is 0 and not a current value, so an update without this key resets the
    // stored entry to 0.
    p.setInt("Show_QZ", r.getInt("Show_QZ", 0));
    // A key missing from the remote settings stores the id now in use, so an update may list just
    // the ids that change.
    p.setString("admobBanner", r.getString("admobBanner", admobBanner));
    p.setString("admobInterstial", r.getString("admobInterstial", admobInterstial));
    p.setString("admobRewarded", r.getString("admobRewarded", admobRewarded));
    p.setString("zeltoId", r.getString("zeltoId", zeltoId));
    p.setString("LovinID", r.getString("LovinID", LovinID));
}

// ----------------------------------------------------------------- banner ---

void AssignAdIds_QZ::onUpdate() {
    // Only the registered instance advances the networks, so a second copy of this script in a
    // scene does not run their timers twice in a frame.
    if (instance.get() == this) adnet::update(engine().time.deltaTime, engine().time.unscaledDeltaTime);
}

// Without a services configuration the answer is false, which keeps the banner methods from
// creating anything.
bool adNetworkConfigured() {
    auto* services = host::engine().service<host::ServicesConfig>();
    return services && services->anyAdServer();
}

// With no banner yet, one is requested whatever the switch says. An existing banner follows the
// switch: showBanner makes it visible, hideBanner destroys it.
void AssignAdIds_QZ::ShowBanner() {
    if (!adNetworkConfigured()) return;  // no ad network: no banner and no space kept for one
    if (!adnet::bannerExists())
        adnet::requestBanner();
    else if (showBanner == ShowBannerEnum::showBanner)
        adnet::showBanner();
    else
        adnet::destroyBanner();
}

void AssignAdIds_QZ::HideBanner() {
    if (!adnet::bannerExists()) return;
    // With the switch on, the banner is only hidden, so ShowBanner can bring the same one back.
    // With it off the banner is destroyed, and a later ShowBanner has to request a new one.
    if (showBanner == ShowBannerEnum::showBanner)
        adnet::hideBanner();
    else
        adnet::destroyBanner();
}

// Stricter than ShowBanner: a banner is created only while the switch is on, and an existing one
// is left untouched when it is off.
void AssignAdIds_QZ::RequestBanner() {
    if (!adNetworkConfigured()) return;
    if (!adnet::bannerExists()) {
        if (showBanner == ShowBannerEnum::showBanner) adnet::requestBanner();
    } else if (showBanner == ShowBannerEnum::showBanner) {
        adnet::showBanner();
    }
}

// Requests a banner without looking at the switch or at an existing banner.
void AssignAdIds_QZ::ShowMyBanner() {
    if (adNetworkConfigured()) adnet::requestBanner();
}

void AssignAdIds_QZ::DestroyBanner() {
    if (adnet::bannerExists()) adnet::destroyBanner();
}

void AssignAdIds_QZ::CallInterstitialAd(Adspref adspref, bool) {
    // Counted before the call, so a request that fails or shows nothing is included.
    ++interstitialRequests_;
    // The flag given by the caller is not passed on; the ad caller gets false each time.
    catchAll([&] { need(adCaller, "adCaller").CallingAdsThroughAssignIds(adspref, false); });
}

// -------------------------------------------------------------- analytics ---

void AssignAdIds_QZ::SendRetentionAnalytics() {
    host::PrefStore& p = host::prefs();
    // Written once, on the first run. Later runs keep the old date, so the count goes on from the
    // first start.
    if (!p.hasKey("StartDate")) p.setString("StartDate", startDateText(nowMicros()));
    oldDate = startDateMicros(p.getString("StartDate"));
    currentDate = nowMicros();
    // Both dates are in microseconds and a day has 86,400,000,000 of them. A start 36 hours ago
    // gives 1.5 and is sent as "1.500000"; on the first run the result is close to 0.
    double days = double(currentDate - oldDate) / 86'400e6;
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", days);
    host::EngineAnalytics::customEvent("Self Retention", {{"AssignAdIds", text}});
}

void AssignAdIds_QZ::SendAnalytics(const std::string& eventName, const std::string& callingFrom,
                                   const std::string& anyValue) {
    // The calling place is the parameter's key and not a value, so each place appears as a
    // parameter of its own.
    host::EngineAnalytics::customEvent(eventName, {{callingFrom, anyValue}});
}

void AssignAdIds_QZ::SendAnalytics(const std::string& eventName) { host::EngineAnalytics::customEvent(eventName); }

void AssignAdIds_QZ::ReportEventAM(const std::string&) {}

namespace {
// Keeps a missing level number apart from an empty one: it is reported as JSON null.
nlohmann::json orNull(const std::optional<std::string>& s) { return s ? nlohmann::json(*s) : nlohmann::json(); }
}  // namespace

// Sends one level start in four forms. For name "Mode1" and number "5" these are the design event
// "Mode1:LevelNumber5:Start", a progression event, and two AppMetrica reports, {"Level Start":
// "5"} and {"Level5": "Start"}. Without a number the design event reads "Mode1:LevelNumber:Start"
// and the first report holds null.
void AssignAdIds_QZ::LevelStart(const std::string& name, const std::optional<std::string>& num) {
    std::string n = num ? *num : "";
    host::GameAnalytics::addDesignEvent(name + ":LevelNumber" + n + ":Start", 0);
    host::GameAnalytics::addProgressionEvent(host::GAProgressionStatus::Start, num);
    host::AppMetrica::reportEvent(name, {{"Level Start", orNull(num)}});
    host::AppMetrica::reportEvent(name, {{"Level" + n, "Start"}});
}

// Mirrors LevelStart with Complete as the last word. The design event carries the same fixed value
// for each level.
void AssignAdIds_QZ::LevelComplete(const std::string& name, const std::optional<std::string>& num) {
    std::string n = num ? *num : "";
    host::AppMetrica::reportEvent(name, {{"Level Complete", orNull(num)}});
    host::AppMetrica::reportEvent(name, {{"Level" + n, "Complete"}});
    host::GameAnalytics::addDesignEvent(name + ":LevelNumber" + n + ":Complete", 123);
    host::GameAnalytics::addProgressionEvent(host::GAProgressionStatus::Complete, num);
}

// Mirrors LevelStart with Failed as the last word. The middle argument, the reason, does not
// appear in the events.
void AssignAdIds_QZ::LevelFail(const std::string& name, const std::string&, const std::optional<std::string>& num) {
    std::string n = num ? *num : "";
    host::GameAnalytics::addDesignEvent(name + ":LevelNumber" + n + ":Failed", 50);
    host::GameAnalytics::addProgressionEvent(host::GAProgressionStatus::Fail, num);
    host::AppMetrica::reportEvent(name, {{"Level Failed", orNull(num)}});
    host::AppMetrica::reportEvent(name, {{"Level" + n, "Failed"}});
}

namespace {
// Arguments of the level helpers from a scenario or a bound event: a name
// alone, or [name, number] / [name, reason, number].
std::vector<std::string> words(const host::CallArg& a) {
    std::vector<std::string> out;
    // Strings are taken without their quotes and other values as JSON text, so ["Mode1", 5] gives
    // "Mode1" and "5". A null argument gives an empty list.
    auto text = [](const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); };
    if (a.value.is_array())
        for (auto& v : a.value) out.push_back(text(v));
    else if (!a.value.is_null())
        out.push_back(text(a.value));
    return out;
}
// A list that is too short yields no value instead of an error, and the level helpers then report
// the number as missing.
std::optional<std::string> nth(const std::vector<std::string>& w, size_t i) {
    return i < w.size() ? std::optional<std::string>(w[i]) : std::nullopt;
}
}  // namespace

void AssignAdIds_QZ::describe(host::ClassInfo<AssignAdIds_QZ>& c) {
    c.field("TestingInEditor", &AssignAdIds_QZ::TestingInEditor)
        .field("IsForFamily", &AssignAdIds_QZ::IsForFamily)
        .field("IsTestModeForZeltoAds", &AssignAdIds_QZ::IsTestModeForZeltoAds)
        .field("adCaller", &AssignAdIds_QZ::adCaller)
        .field("admobAppID", &AssignAdIds_QZ::admobAppID)
        .field("admobBanner", &AssignAdIds_QZ::admobBanner)
        .field("admobInterstial", &AssignAdIds_QZ::admobInterstial)
        .field("admobRewarded", &AssignAdIds_QZ::admobRewarded)
        .field("adsPosition", &AssignAdIds_QZ::adsPosition)
        .field("bannerType", &AssignAdIds_QZ::bannerType)
        .field("showBanner", &AssignAdIds_QZ::showBanner)
        .field("wantToSkipFirstAd", &AssignAdIds_QZ::wantToSkipFirstAd)
        .field("zeltoId", &AssignAdIds_QZ::zeltoId)
        .field("LovinID", &AssignAdIds_QZ::LovinID)
        .field("LovinInter", &AssignAdIds_QZ::LovinInter)
        .field("LovinRewarded", &AssignAdIds_QZ::LovinRewarded)
        .field("ironSourceID", &AssignAdIds_QZ::ironSourceID)
        .field("moreGames", &AssignAdIds_QZ::moreGames)
        .field("ratesusIOS", &AssignAdIds_QZ::ratesusIOS)
        .field("ratesusAndroid", &AssignAdIds_QZ::ratesusAndroid)
        .field("privacypolicy", &AssignAdIds_QZ::privacypolicy)
        .field("rates_us", &AssignAdIds_QZ::rates_us)
        .field("gifAdsDropboxLink", &AssignAdIds_QZ::gifAdsDropboxLink)
        .field("textToShare", &AssignAdIds_QZ::textToShare)
        .method("ShowBanner", &AssignAdIds_QZ::ShowBanner)
        .method("HideBanner", &AssignAdIds_QZ::HideBanner)
        .method("RequestBanner", &AssignAdIds_QZ::RequestBanner)
        .method("ShowMyBanner", &AssignAdIds_QZ::ShowMyBanner)
        .method("DestroyBanner", &AssignAdIds_QZ::DestroyBanner)
        .method("UpdateAdIds", &AssignAdIds_QZ::UpdateAdIds)
        .method("SendRetentionAnalytics", &AssignAdIds_QZ::SendRetentionAnalytics)
        .method("CallInterstitialAd", host::ArgKind::Int,
                [](AssignAdIds_QZ& a, const host::CallArg& arg) {
                    // The number is the position in Adspref, so 2 asks for GameEnd. An argument
                    // that is not a number counts as 0, Menu.
                    a.CallInterstitialAd(Adspref(arg.value.is_number() ? arg.value.get<int>() : 0));
                })
        .method("LevelStart", host::ArgKind::String,
                [](AssignAdIds_QZ& a, const host::CallArg& arg) {
                    auto w = words(arg);
                    // The name is required, so an empty argument ends here before w[0] is read.
                    if (w.empty()) return;
                    a.LevelStart(w[0], nth(w, 1));
                })
        .method("LevelComplete", host::ArgKind::String,
                [](AssignAdIds_QZ& a, const host::CallArg& arg) {
                    auto w = words(arg);
                    if (w.empty()) return;
                    a.LevelComplete(w[0], nth(w, 1));
                })
        .method("LevelFail", host::ArgKind::String, [](AssignAdIds_QZ& a, const host::CallArg& arg) {
            auto w = words(arg);
            if (w.empty()) return;
            // The number is the third word here, not the second: ["Mode1", "Fell", 5] fails level
            // 5, while ["Mode1", "5"] takes "5" as the reason and has no number.
            a.LevelFail(w[0], w.size() > 1 ? w[1] : "", nth(w, 2));
        });
}

// ----------------------------------------------------------- initialiser ---

void AdsInitilizer::CallAdsNow() {
    // Personalised ads only where a parent has allowed them in the consent panel.
    PersonlizedAds = host::prefs().getInt(kPersonalisedAdsPref, 0) == 1;
    // Started after the flag is set, because the AppLovin setup passes that flag to its SDK as the
    // user's consent.
    startRoutine(CallAds(), "CallAds");
}

// Checks the connection after one second and, when offline, waits 30 more and starts itself again,
// so the checks fall at about 1, 32 and 63 seconds. The first success starts the networks and ends
// the chain.
host::Routine AdsInitilizer::CallAds() {
    co_await host::RealSeconds(1);
    if (host::internetReachability() != host::NetworkReachability::NotReachable) {
        InitializeAdNetworks();
        co_return;
    }
    co_await host::RealSeconds(30);
    startRoutine(CallAds(), "CallAds");
}

void AdsInitilizer::InitializeAdNetworks() {
    // Set before the first start call, so code that runs during the starts already sees it as
    // true.
    networksStarted = true;
    adnet::start(adnet::Network::AdMob);
    adnet::start(adnet::Network::IronSource);
    adnet::start(adnet::Network::Zelto);
    adnet::start(adnet::Network::AppLovin);
}

void AdsInitilizer::describe(host::ClassInfo<AdsInitilizer>& c) {
    c.method("CallAdsNow", &AdsInitilizer::CallAdsNow)
        .method("InitializeAdNetworks", &AdsInitilizer::InitializeAdNetworks);
}

// -------------------------------------------------------------- API check ---

int APICheck::GetSDKLevel() {
    // Reads the API level from the three characters after the first '-' in the system text.
    // "Android OS 8.1.0 / API-27 (X)" gives "27 ", trimmed to 27.
    auto* app = host::application();
    std::string os = app ? app->operatingSystem : "";
    try {
        auto dash = os.find('-');
        if (dash == std::string::npos) throw std::runtime_error("the system text has no '-'");
        // Three characters must follow the dash, so a text ending in "API-27" counts as unreadable
        // and gets the fallback level.
        if (os.size() < dash + 4) throw std::runtime_error("fewer than 3 characters follow the '-'");
        std::string three = os.substr(dash + 1, 3);
        size_t b = three.find_first_not_of(' '), e = three.find_last_not_of(' ');
        if (b == std::string::npos) throw std::runtime_error("Input string was not in a correct format.");
        std::string digits = three.substr(b, e - b + 1);
        int level = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
        if (ec != std::errc() || end != digits.data() + digits.size())
            throw std::runtime_error("Input string was not in a correct format.");
        return level;
    } catch (const std::exception& ex) {
        engine().log.info(std::string("Could not find SDK Level with error : ") + ex.what());
        // The fallback lies outside the 26 and 27 that CheckChinaMobile looks for, so an
        // unreadable system text fails each scenario that tests the level.
        return 29;
    }
}

bool APICheck::CheckChinaMobile(int scenario) {
    auto* app = host::application();
    std::string model = app ? app->deviceModel : "";
    auto lower = [](std::string s) {
        for (auto& ch : s) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        return s;
    };
    model = lower(model);
    if (host::RemoteSettings* r = host::remoteSettings()) (void)r->getBool("ExcludeAll", false);
    bool match = false;
    // Matches part of the model name and ignores case. An empty entry in DeviceNames would match
    // each model.
    for (auto& name : DeviceNames)
        if (model.find(lower(name)) != std::string::npos) {
            match = true;
            break;
        }
    // Called only in the scenarios that need the level, because GetSDKLevel logs a message when it
    // fails.
    auto level = [&] { return GetSDKLevel(); };
    bool result = false;
    // Scenarios differ in the levels they accept and in whether the model must be listed. A listed
    // device at level 26 passes 4, 5, 10, 11 and 12 but not 1 or 2; an unlisted one at level 27
    // passes 2, 3, 6, 7 and 11. Numbers without a case, such as 9, give false.
    switch (scenario) {
        case 1:
        case 8: result = level() == 27 && match; break;
        case 2:
        case 3:
        case 6:
        case 7: result = level() == 27; break;
        case 4:
        case 5: result = match; break;
        case 10:
        case 12: {
            int l = level();
            result = (l == 26 || l == 27) && match;
            break;
        }
        case 11: {
            int l = level();
            result = l == 26 || l == 27;
            break;
        }
        default: result = false;
    }
    // Kept for readers of the static flag, which holds the answer for the scenario asked last.
    IsChinaMobile = result;
    return result;
}

void APICheck::describe(host::ClassInfo<APICheck>& c) { c.field("DeviceNames", &APICheck::DeviceNames); }

}  // namespace game
