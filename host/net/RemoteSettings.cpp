/*
 * Looks settings up by key and converts them to the type asked for, giving the caller's fallback
 * when the key is missing or its value doesn't convert. Values come from one flat JSON object: the
 * constructor loads the cached copy, and fetch() later sends a request whose answer goes through
 * the same take() check before it replaces the values and is written to the cache.
 */
#include "host/net/RemoteSettings.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/core/DurableFile.h"
#include "host/core/Log.h"
#include "host/net/Web.h"

namespace host {

// Overrides win over fetched values. The pointer leads into a map, and take() clears values_, so
// it must not be kept across a new document.
const nlohmann::json* RemoteSettings::find(const std::string& key) const {
    if (auto it = overrides_.find(key); it != overrides_.end()) return &it->second;
    if (auto it = values_.find(key); it != values_.end()) return &it->second;
    return nullptr;
}

int RemoteSettings::getInt(const std::string& key, int fallback) const {
    const nlohmann::json* v = find(key);
    if (!v) return fallback;
    if (v->is_number_integer()) return v->get<int>();
    if (v->is_string()) {
        // A whole number in the text (after blanks and a '+', as a number's text may start); else the fallback.
        std::string_view text = v->get_ref<const std::string&>();
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
        // from_chars takes no leading '+', so it is removed, except in "+-5", which then fails. "
        // +12" gives 12; "12a" stops short of the end and gives the fallback.
        if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
        int n = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return n;
    }
    return fallback;
}

std::string RemoteSettings::getString(const std::string& key, const std::string& fallback) const {
    const nlohmann::json* v = find(key);
    if (!v) return fallback;
    if (v->is_string()) return v->get<std::string>();
    // The number 5 becomes "5" and true becomes "true".
    if (v->is_number() || v->is_boolean()) return v->dump();
    return fallback;
}

bool RemoteSettings::getBool(const std::string& key, bool fallback) const {
    const nlohmann::json* v = find(key);
    if (!v) return fallback;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_string()) {
        const std::string& s = v->get_ref<const std::string&>();
        if (s == "true") return true;
        if (s == "false") return false;
    }
    return fallback;
}

WebRemoteSettings::WebRemoteSettings(WebClient& web, std::string url, std::string dataDir, Log& log)
    : web_(web), url_(std::move(url)), cacheFile_(dataDir + "/remote_settings.json"), log_(log) {
    std::ifstream in(cacheFile_);
    // A cache that can't be opened is passed over without a warning.
    if (!in) return;
    std::stringstream ss;
    ss << in.rdbuf();
    std::string error;
    if (!take(ss.str(), error)) log_.warning("Remote settings cache " + cacheFile_ + " not used: " + error);
}

bool WebRemoteSettings::take(const std::string& text, std::string& error) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = doc.is_discarded() ? "not JSON" : "not a JSON object";
        return false;
    }
    // Every value is checked before values_ is touched, so one bad entry leaves the old settings
    // whole.
    for (auto& [k, v] : doc.items())
        if (v.is_object() || v.is_array() || v.is_null()) {
            error = "the value of \"" + k + "\" is not a number, text or true/false";
            return false;
        }
    // Keys absent from the new document disappear instead of keeping their old value.
    values_.clear();
    for (auto& [k, v] : doc.items()) values_[k] = v;
    return true;
}

void WebRemoteSettings::fetch() {
    if (url_.empty()) return;  // no address: the cache and the defaults answer
    WebRequest r;
    r.url = url_;
    r.maxBytes = 256 * 1024;
    r.timeoutSeconds = 10;
    // The callback uses this object, so it must still exist when the callback runs. The first
    // error found, from transport, then status, then content, is the one logged.
    web_.send(r, [this](const WebResponse& resp) {
        std::string error = resp.error;
        if (error.empty() && !resp.ok()) error = "HTTP status " + std::to_string(resp.status);
        if (error.empty() && take(resp.body, error)) {
            fetched_ = true;
            // A crash never leaves half a cache; the settings hold for this run either way.
            if (std::string failure; !writeFileDurably(cacheFile_, resp.body, failure))
                log_.warning("Could not write the remote settings cache: " + failure);
            return;
        }
        log_.warning("Remote settings from " + url_ + " not used: " + error);
    });
}

}  // namespace host
