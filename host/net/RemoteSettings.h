#pragma once
// Remote settings: int, string and bool values by key, each with the caller's
// default. The real service fetches one JSON object from its address and
// keeps the last good one in the data folder ("remote_settings.json"), so
// before the first answer of a launch the cache answers, else the defaults.
// A malformed or partial document changes nothing and logs one warning.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "host/core/Engine.h"

namespace host {

class Log;
class WebClient;

class RemoteSettings {
public:
    virtual ~RemoteSettings() = default;
    int getInt(const std::string& key, int fallback) const;
    std::string getString(const std::string& key, const std::string& fallback) const;
    bool getBool(const std::string& key, bool fallback) const;
    // Sets one value as if the remote side had sent it (scenarios, tests); it
    // holds over what a fetched document says.
    void set(const std::string& key, nlohmann::json value) { overrides_[key] = std::move(value); }
    const std::map<std::string, nlohmann::json>& values() const { return values_; }

protected:
    const nlohmann::json* find(const std::string& key) const;
    std::map<std::string, nlohmann::json> values_, overrides_;
};

// A fixed set of values (tests).
class FixedRemoteSettings : public RemoteSettings {};

class WebRemoteSettings : public RemoteSettings {
public:
    // Reads the cache of `dataDir` at once.
    WebRemoteSettings(WebClient& web, std::string url, std::string dataDir, Log& log);
    // Asks for the document; the answer replaces the values when it is good.
    void fetch();
    bool fetched() const { return fetched_; }
    // Takes a document's text; false (and nothing changed) when it is not a JSON object.
    bool take(const std::string& text, std::string& error);

private:
    WebClient& web_;
    std::string url_, cacheFile_;
    Log& log_;
    bool fetched_ = false;
};

inline RemoteSettings* remoteSettings() { return engine().service<RemoteSettings>(); }

}  // namespace host
