#include "app/ServiceCommands.h"

#include <charconv>
#include <cstdlib>

#include "ads/AdNetworks.h"
#include "app/Game.h"
#include "host/net/ServicesConfig.h"

namespace app {

namespace {

std::string join(const std::vector<std::string>& w, size_t from) {
    std::string s;
    for (size_t i = from; i < w.size(); ++i) s += (i > from ? " " : "") + w[i];
    return s;
}

// A remote value by its look: true/false, an integer, else text.
nlohmann::json remoteValue(const std::string& word) {
    if (word == "true" || word == "false") return word == "true";
    long long n = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
    if (ec == std::errc() && end == word.data() + word.size() && !word.empty()) return n;
    return word;
}

CommandResult usage(std::string& message, const char* text) {
    message = std::string("usage: ") + text;
    return CommandResult::Unusable;
}

}  // namespace

CommandResult runServiceCommand(Game& game, const std::vector<std::string>& w, std::string& message) {
    if (w.empty() || (w.size() < 2 && w[0] != "settle")) return CommandResult::NotMine;
    const std::string& cmd = w[0];
    if (cmd == "ad") {
        using host::AdChoice;
        if (w.size() != 2 || (w[1] != "watch" && w[1] != "skip" && w[1] != "close"))
            return usage(message, "ad watch|skip|close");
        AdChoice c = w[1] == "watch" ? AdChoice::Watch : w[1] == "skip" ? AdChoice::Skip : AdChoice::Close;
        game::adnet::setChoice(c);
        if (c == AdChoice::Close)
            if (host::AdTransport* on = game::adnet::adOnScreen()) on->closeNow();
        return CommandResult::Done;
    }
    if (cmd == "settle") {
        double seconds = w.size() > 1 ? std::atof(w[1].c_str()) : 10.0;
        if (w.size() > 2 || seconds <= 0) return usage(message, "settle [SECONDS]");
        if (game.web().settle(seconds)) return CommandResult::Done;
        message = "web requests were still going after " + std::to_string(seconds) + " s";
        return CommandResult::Failed;
    }
    const std::string& what = w[1];
    if (cmd == "set") {
        if (what == "remote") {
            if (w.size() < 4) return usage(message, "set remote KEY VALUE");
            game.remote().set(w[2], remoteValue(join(w, 3)));
            return CommandResult::Done;
        }
        if (what == "ad") {
            const char* form = "set ad NETWORK fill|nofill|fail | set ad NETWORK startup SECONDS";
            bool startup = w.size() == 5 && w[3] == "startup";
            if (!startup && (w.size() != 4 || (w[3] != "fill" && w[3] != "nofill" && w[3] != "fail")))
                return usage(message, form);
            double delay = 0;
            if (startup) {
                char* end = nullptr;
                delay = std::strtod(w[4].c_str(), &end);
                if (end != w[4].c_str() + w[4].size() || !(delay >= 0 && delay <= 60)) return usage(message, form);
            }
            auto& servers = game.services().adServers;
            auto it = servers.find(w[2]);
            if (it == servers.end() || it->second.empty()) {
                message = "no ad server is set for " + w[2] + " (run against the sandbox: --sandbox)";
                return CommandResult::Failed;
            }
            nlohmann::json body = startup ? nlohmann::json{{"startDelay", delay}}
                                  : w[3] == "fail"
                                      ? nlohmann::json{{"fail", true}}
                                      : nlohmann::json{{"fail", false}, {"fill", w[3] == "fill" ? 1.0 : 0.0}};
            host::WebRequest r;
            r.url = it->second + "/_control";
            r.method = "POST";
            r.body = body.dump();
            // The answer is only traced; settling makes the setting hold before the next load is sent.
            game.web().send(r, [](const host::WebResponse&) {});
            if (game.web().settle(5)) return CommandResult::Done;
            message = "the ad server of " + w[2] + " did not answer";
            return CommandResult::Failed;
        }
        if (what == "network") {
            if (w.size() != 3 || (w[2] != "online" && w[2] != "offline"))
                return usage(message, "set network online|offline");
            game.setNetworkOnline(w[2] == "online");
            return CommandResult::Done;
        }
        if (what == "ping") {
            if (w.size() != 3) return usage(message, "set ping MS|fail");
            host::ScriptedPinger& p = game.scriptedPing();
            if (w[2] == "fail") {
                p.fail = true;
                return CommandResult::Done;
            }
            int ms = 0;
            auto [end, ec] = std::from_chars(w[2].data(), w[2].data() + w[2].size(), ms);
            if (ec != std::errc() || end != w[2].data() + w[2].size() || ms < 0)
                return usage(message, "set ping MS|fail");
            p.fail = false;
            p.ms = ms;
            return CommandResult::Done;
        }
        return CommandResult::NotMine;
    }
    if (cmd != "expect") return CommandResult::NotMine;
    const auto& requested = game.web().requested();
    if (what == "request") {
        if (w.size() != 3) return usage(message, "expect request URL-PART");
        for (auto& url : requested)
            if (url.find(w[2]) != std::string::npos) return CommandResult::Done;
        message = "expected a request for an address containing \"" + w[2] + "\", saw " +
                  (requested.empty() ? std::string("none")
                                     : std::to_string(requested.size()) + ", the last " + requested.back());
        return CommandResult::Failed;
    }
    if (what == "every-request") {
        if (w.size() < 4) return usage(message, "expect every-request URL-PART TEXT...");
        int seen = 0;
        for (auto& url : requested) {
            if (url.find(w[2]) == std::string::npos) continue;
            ++seen;
            for (size_t i = 3; i < w.size(); ++i)
                if (url.find(w[i]) == std::string::npos) {
                    message =
                        "expected every request containing \"" + w[2] + "\" to carry \"" + w[i] + "\", saw " + url;
                    return CommandResult::Failed;
                }
        }
        if (seen > 0) return CommandResult::Done;
        message = "expected requests containing \"" + w[2] + "\", saw none";
        return CommandResult::Failed;
    }
    if (what == "no-request") {
        if (w.size() > 3) return usage(message, "expect no-request [URL-PART]");
        for (auto& url : requested)
            if (w.size() == 2 || url.find(w[2]) != std::string::npos) {
                message = "expected no request" + (w.size() == 3 ? " containing \"" + w[2] + "\"" : std::string()) +
                          ", saw one for " + url;
                return CommandResult::Failed;
            }
        return CommandResult::Done;
    }
    if (what == "event") {
        if (w.size() < 4) return usage(message, "expect event SERVICE NAME");
        std::string name = join(w, 3);
        for (auto& [service, n] : game.analytics().tracked())
            if (service == w[2] && n == name) return CommandResult::Done;
        message = "expected an analytics event \"" + name + "\" for " + w[2] + ", saw none";
        return CommandResult::Failed;
    }
    if (what == "remote") {
        if (w.size() < 4) return usage(message, "expect remote KEY VALUE");
        std::string seen = game.remote().getString(w[2], "(none)"), expected = join(w, 3);
        if (seen == expected) return CommandResult::Done;
        message = "expected remote " + w[2] + " = " + expected + ", saw " + seen;
        return CommandResult::Failed;
    }
    if (what == "toast") {
        if (w.size() < 3) return usage(message, "expect toast TEXT");
        std::string text = join(w, 2);
        for (auto& e : game.recorder().events)
            if (e.value("event", "") == "toast" && e.value("text", "") == text) return CommandResult::Done;
        message = "expected the ad layer's toast \"" + text + "\", saw none";
        return CommandResult::Failed;
    }
    if (what == "ad-shown") {
        if (w.size() < 4 || w.size() > 5) return usage(message, "expect ad-shown NETWORK FORMAT [COUNT]");
        int count = 0;
        for (auto& e : game.recorder().events)
            if (e.value("event", "") == "ad-client" && e.value("what", "") == "card" &&
                e.value("network", "") == w[2] && e.value("format", "") == w[3])
                ++count;
        if (w.size() == 5 ? std::to_string(count) == w[4] : count > 0) return CommandResult::Done;
        message = "expected " + (w.size() == 5 ? w[4] : std::string("some")) + " " + w[3] + " ads of " + w[2] +
                  " shown, saw " + std::to_string(count);
        return CommandResult::Failed;
    }
    if (what == "ad-message") {
        if (w.size() != 4) return usage(message, "expect ad-message MESSAGE OBJECT");
        for (auto& e : game.recorder().events)
            if (e.value("event", "") == "ad-message" && e.value("message", "") == w[2] && e.value("to", "") == w[3])
                return CommandResult::Done;
        message = "expected the ad layer to send \"" + w[2] + "\" to " + w[3] + ", saw none";
        return CommandResult::Failed;
    }
    if (what == "ad-call" || what == "no-ad-call") {
        if (w.size() < 4 || w.size() > 5 || (what == "no-ad-call" && w.size() != 4))
            return usage(message, "expect ad-call NETWORK CALL [COUNT] | expect no-ad-call NETWORK CALL");
        int count = 0;
        for (auto& e : game.recorder().events)
            if (e.value("event", "") == "ad" && e.value("network", "") == w[2] && e.value("call", "") == w[3]) ++count;
        std::string call = w[2] + " " + w[3];
        if (what == "no-ad-call") {
            if (count == 0) return CommandResult::Done;
            message = "expected no ad call " + call + ", saw " + std::to_string(count);
            return CommandResult::Failed;
        }
        if (w.size() == 5) {
            if (std::to_string(count) == w[4]) return CommandResult::Done;
            message = "expected " + w[4] + " ad calls " + call + ", saw " + std::to_string(count);
            return CommandResult::Failed;
        }
        if (count > 0) return CommandResult::Done;
        message = "expected an ad call " + call + ", saw none";
        return CommandResult::Failed;
    }
    return CommandResult::NotMine;
}

}  // namespace app
