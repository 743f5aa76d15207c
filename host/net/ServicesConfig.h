#pragma once
// The addresses of every remote party, from the content's "services.json":
// remote settings, the ping target, the ad servers, the analytics collectors,
// the promotion descriptor and the pages links open (store, more games,
// privacy policy). An empty address means "none": nothing is
// sent there. pointAt(BASE) points them all at one base address (the
// services sandbox), which is what `--services URL` does.
#include <map>
#include <string>
#include <vector>

namespace host {

struct ServicesConfig {
    std::string remoteSettings;
    std::string pingTarget;                        // an IPv4 address
    int pingPort = 53;                             // for the TCP form of the ping
    std::map<std::string, std::string> adServers;  // by network: "admob", "ironsource", "zelto", "applovin"
    std::map<std::string, std::string> analytics;  // by service: "gameanalytics", "appmetrica", "engine"
    std::string promotion;
    std::string storePage;      // the store's app-details page; "?id=PACKAGE" names the app
    std::string moreGames;      // the maker's page of other games
    std::string privacyPolicy;  // the privacy policy on the web (none: the game's own page)

    // Reads the file; false with `error`. A missing file is no error (nothing configured).
    bool load(const std::string& file, std::string& error);
    // Points everything at `base` ("http://127.0.0.1:8765"); false with
    // `error` when it is not an http(s) address with a numeric IPv4 host.
    bool pointAt(const std::string& base, std::string& error);
    std::string analyticsUrl(const std::string& service) const;
    // Every address the game fetches from (not the store page, which the
    // desktop opens): the web client fetches from these hosts only.
    std::vector<std::string> fetchedAddresses() const;
    // True when at least one ad network has a server: without one the game shows no ad.
    bool anyAdServer() const;
};

}  // namespace host
