/*
 * Carries out the scenario lines that steer and check remote values, network, ping, web requests,
 * analytics and ads. Each command gets a Step whose words start with the command's own name, so
 * arguments sit at fixed indexes, and reports through its return value and the Step's failure
 * code. The `set` commands change state held by the game or its services, while the expectations
 * only read lists the game has gathered: requested addresses, tracked analytics and recorder
 * events. Expectations look once and run no frames, so a script must let pending web work finish,
 * for instance with runSettle, before checking its results.
 */
#include "app/ServiceCommands.h"

#include "adclients/AdTransport.h"
#include "ads/AdNetworks.h"
#include "app/Game.h"
#include "app/Scenario.h"
#include "host/net/ServicesConfig.h"

namespace app {

namespace {

// A remote value by its look: true/false, an integer, else text.
nlohmann::json remoteValue(const std::string& word) {
    // Only these exact spellings become booleans; "True" stays text.
    if (word == "true" || word == "false") return word == "true";
    long long n = 0;
    // A fraction is no integer, so 1.5 is stored as the text "1.5", whereas 15 is stored as a
    // number.
    if (integerText(word, n)) return n;
    return word;
}

// The optional COUNT of an expectation: -1 when the line has none; false when it is not a whole number.
bool countWord(Step& s, size_t at, long long& count) {
    // Set before the length test so that an absent COUNT reads as -1, which callers take as "at
    // least one".
    count = -1;
    if (s.words.size() <= at) return true;
    // A typed -1 is refused here, so it can't pass for an absent COUNT.
    return integerText(s.words[at], count) && count >= 0;
}

// How many trace events of kind `event` have every field as given.
int countEvents(Step& s, const std::string& event,
                std::initializer_list<std::pair<const char*, const std::string*>> fields) {
    int count = 0;
    for (auto& e : s.game.recorder().events) {
        if (e.value("event", "") != event) continue;
        bool all = true;
        // Values must be equal as whole strings. A field the event lacks reads as "", so it
        // matches only an empty expected value.
        for (auto& [key, value] : fields) all = all && e.value(key, "") == *value;
        count += all;
    }
    return count;
}

}  // namespace

bool runSetRemote(Step& s) {
    s.game.remote().set(s.words[2], remoteValue(s.rest(3)));
    return true;
}

bool runSetNetwork(Step& s) {
    s.game.setNetworkOnline(s.words[2] == "online");
    return true;
}

// `fail` stays in force until a later line gives a time, which clears it.
bool runSetPing(Step& s) {
    host::ScriptedPinger& p = s.game.scriptedPing();
    if (s.words[2] == "fail") {
        p.fail = true;
        return true;
    }
    long long ms = 0;
    // Times from 0 to 60000 ms are accepted, both ends included, which also keeps the cast to int
    // below from overflowing.
    if (!integerText(s.words[2], ms) || ms < 0 || ms > 60000) return s.unusable();
    p.fail = false;
    p.ms = int(ms);
    return true;
}

bool runSettle(Step& s) {
    double seconds = 10.0;
    // Written as !(seconds > 0) so that NaN is refused along with zero and negatives.
    if (s.words.size() > 1 && (!numberText(s.words[1], seconds) || !(seconds > 0))) return s.unusable();
    if (s.game.web().settle(seconds)) return true;
    return s.fail(1, "web requests were still going after " + std::to_string(seconds) + " s");
}

// `startup` takes SECONDS; fill, nofill and fail take nothing more.
std::string checkSetAd(const std::vector<std::string>& words) {
    bool startup = words[3] == "startup";
    // Both sides must agree: `startup` with five words or another mode with four. `startup`
    // without SECONDS gives true against false, hence the usage message. Reading words[3] needs at
    // least four words.
    if (startup == (words.size() == 5)) return "";
    return "usage: set ad NETWORK fill|nofill|fail | set ad NETWORK startup SECONDS";
}

bool runSetAd(Step& s) {
    const auto& w = s.words;
    bool startup = w[3] == "startup";
    double delay = 0;
    // w[4] exists only because checkSetAd demands five words for `startup`; the range is tested
    // here, when the line runs.
    if (startup && (!numberText(w[4], delay) || !(delay >= 0 && delay <= 60)))
        return s.fail(2, "usage: set ad NETWORK startup SECONDS (0 to 60)");
    auto& servers = s.game.services().adServers;
    auto it = servers.find(w[2]);
    if (it == servers.end() || it->second.empty())
        return s.fail(1, "no ad server is set for " + w[2] + " (run against the sandbox: --sandbox)");
    // Each mode sends only its own settings: `startup 3` posts just startDelay 3, `fail` just its
    // flag. `nofill` posts fail false with fill 0.0, and `fill` the same with 1.0.
    nlohmann::json body = startup          ? nlohmann::json{{"startDelay", delay}}
                          : w[3] == "fail" ? nlohmann::json{{"fail", true}}
                                           : nlohmann::json{{"fail", false}, {"fill", w[3] == "fill" ? 1.0 : 0.0}};
    host::WebRequest r;
    r.url = it->second + "/_control";
    r.method = "POST";
    r.body = body.dump();
    // The answer is only traced; settling makes the setting hold before the next load is sent.
    s.game.web().send(r, [](const host::WebResponse&) {});
    // Waits up to 5 seconds, and for the web layer as a whole rather than for this one request.
    if (s.game.web().settle(5)) return true;
    return s.fail(1, "the ad server of " + w[2] + " did not answer");
}

bool runAdChoice(Step& s) {
    using host::AdChoice;
    const std::string& word = s.words[1];
    // Any word but watch and skip ends up as Close, so the command's form has to keep other words
    // out.
    AdChoice c = word == "watch" ? AdChoice::Watch : word == "skip" ? AdChoice::Skip : AdChoice::Close;
    game::adnet::setChoice(c);
    // Watch and skip only store the choice; close also acts at once on an ad already showing. With
    // none on screen, just the choice is set.
    if (c == AdChoice::Close)
        if (host::AdTransport* on = game::adnet::adOnScreen()) on->closeNow();
    return true;
}

// Passes at the first address that holds the word anywhere in it, as a case-sensitive substring.
bool expectRequest(Step& s) {
    const auto& requested = s.game.web().requested();
    for (auto& url : requested)
        if (url.find(s.words[2]) != std::string::npos) return true;
    return s.fail(1, "expected a request for an address containing \"" + s.words[2] + "\", saw " +
                         (requested.empty() ? std::string("none")
                                            : std::to_string(requested.size()) + ", the last " + requested.back()));
}

bool expectNoRequest(Step& s) {
    const auto& w = s.words;
    // With no third word, a single request of any kind fails the line; otherwise only addresses
    // containing that word count.
    for (auto& url : s.game.web().requested())
        if (w.size() == 2 || url.find(w[2]) != std::string::npos)
            return s.fail(1, "expected no request" + (w.size() == 3 ? " containing \"" + w[2] + "\"" : std::string()) +
                                 ", saw one for " + url);
    return true;
}

// The third word selects addresses, and those from the fourth on must all appear in each selected
// one, in any order. Addresses not selected are ignored.
bool expectEveryRequest(Step& s) {
    const auto& w = s.words;
    int seen = 0;
    for (auto& url : s.game.web().requested()) {
        if (url.find(w[2]) == std::string::npos) continue;
        ++seen;
        for (size_t i = 3; i < w.size(); ++i)
            if (url.find(w[i]) == std::string::npos)
                return s.fail(
                    1, "expected every request containing \"" + w[2] + "\" to carry \"" + w[i] + "\", saw " + url);
    }
    // Without this count the line would hold when no address was selected at all.
    if (seen > 0) return true;
    return s.fail(1, "expected requests containing \"" + w[2] + "\", saw none");
}

bool expectEvent(Step& s) {
    // The rest of the line is the name, so it may contain spaces; the service is a single word.
    std::string name = s.rest(3);
    for (auto& [service, n] : s.game.analytics().tracked())
        if (service == s.words[2] && n == name) return true;
    return s.fail(1, "expected an analytics event \"" + name + "\" for " + s.words[2] + ", saw none");
}

// Compares text exactly, so an expected 1.0 does not match a value that reads as 1.
bool expectRemote(Step& s) {
    std::string seen = s.game.remote().getString(s.words[2], "(none)"), expected = s.rest(3);
    if (seen == expected) return true;
    return s.fail(1, "expected remote " + s.words[2] + " = " + expected + ", saw " + seen);
}

bool expectToast(Step& s) {
    std::string text = s.rest(2);
    for (auto& e : s.game.recorder().events)
        if (e.value("event", "") == "toast" && e.value("text", "") == text) return true;
    return s.fail(1, "expected the ad layer's toast \"" + text + "\", saw none");
}

bool expectAdShown(Step& s) {
    const auto& w = s.words;
    long long want = -1;
    if (!countWord(s, 4, want)) return s.unusable();
    // Needs a named string because countEvents takes pointers to the values it compares.
    const std::string card = "card";
    int count = countEvents(s, "ad-client", {{"what", &card}, {"network", &w[2]}, {"format", &w[3]}});
    // Without COUNT one card is enough; with it the number must be exact, so 2 fails when three
    // were shown and 0 demands none.
    if (want < 0 ? count > 0 : count == want) return true;
    return s.fail(1, "expected " + (want < 0 ? std::string("some") : std::to_string(want)) + " " + w[3] + " ads of " +
                         w[2] + " shown, saw " + std::to_string(count));
}

bool expectAdMessage(Step& s) {
    const auto& w = s.words;
    if (countEvents(s, "ad-message", {{"message", &w[2]}, {"to", &w[3]}}) > 0) return true;
    return s.fail(1, "expected the ad layer to send \"" + w[2] + "\" to " + w[3] + ", saw none");
}

// COUNT works as in expectAdShown, and a COUNT of 0 makes the same check as expectNoAdCall.
bool expectAdCall(Step& s) {
    const auto& w = s.words;
    long long want = -1;
    if (!countWord(s, 4, want)) return s.unusable();
    int count = countEvents(s, "ad", {{"network", &w[2]}, {"call", &w[3]}});
    std::string call = w[2] + " " + w[3];
    if (want >= 0) {
        if (count == want) return true;
        return s.fail(1, "expected " + std::to_string(want) + " ad calls " + call + ", saw " + std::to_string(count));
    }
    if (count > 0) return true;
    return s.fail(1, "expected an ad call " + call + ", saw none");
}

bool expectNoAdCall(Step& s) {
    const auto& w = s.words;
    int count = countEvents(s, "ad", {{"network", &w[2]}, {"call", &w[3]}});
    if (count == 0) return true;
    return s.fail(1, "expected no ad call " + w[2] + " " + w[3] + ", saw " + std::to_string(count));
}

}  // namespace app
