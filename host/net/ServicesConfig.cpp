/*
 * Fills the table of service addresses, either from a JSON file or by deriving them from a single
 * base address, and answers lookups on it. load() merges into the two maps and pointAt() sets its
 * own keys, so entries under other names survive both.
 */
#include "host/net/ServicesConfig.h"

#include <arpa/inet.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include <nlohmann/json.hpp>

namespace host {

namespace {
// Each name serves both as a map key and as the last part of the address pointAt() builds.
const char* const kNetworks[] = {"admob", "ironsource", "zelto", "applovin"};
const char* const kCollectors[] = {"gameanalytics", "appmetrica", "engine"};
}  // namespace

bool ServicesConfig::load(const std::string& file, std::string& error) {
    // A missing file counts as success and leaves the fields as they are.
    if (!std::filesystem::exists(file)) return true;
    std::ifstream in(file);
    // Parse errors come back as a discarded value instead of an exception, and comments are
    // allowed.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false, true);
    if (j.is_discarded() || !j.is_object()) {
        error = file + ": not a JSON object";
        return false;
    }
    // value() and get() throw when an entry has the wrong type, such as a number for an address;
    // that becomes the error text.
    try {
        nlohmann::json s = j.contains("services") ? j["services"] : nlohmann::json::object();
        remoteSettings = s.value("remoteSettings", "");
        pingTarget = s.value("pingTarget", "");
        pingPort = s.value("pingPort", 53);
        promotion = s.value("promotion", "");
        storePage = s.value("storePage", "");
        moreGames = s.value("moreGames", "");
        privacyPolicy = s.value("privacyPolicy", "");
        if (s.contains("adServers"))
            for (auto& [k, v] : s["adServers"].items()) adServers[k] = v.get<std::string>();
        if (s.contains("analytics"))
            for (auto& [k, v] : s["analytics"].items()) analytics[k] = v.get<std::string>();
    } catch (const std::exception& e) {
        error = file + ": " + e.what();
        return false;
    }
    return true;
}

bool ServicesConfig::pointAt(const std::string& baseIn, std::string& error) {
    std::string base = baseIn;
    while (!base.empty() && base.back() == '/') base.pop_back();
    static const std::regex form(R"(^(https?)://([0-9.]+)(?::([0-9]{1,5}))?$)");
    std::smatch m;
    in_addr addr{};
    // The pattern lets an octet such as 999 through but inet_pton doesn't; nothing is assigned
    // until both agree.
    if (!std::regex_match(base, m, form) || inet_pton(AF_INET, m[2].str().c_str(), &addr) != 1) {
        error = "--services needs an address like http://127.0.0.1:8765, not '" + baseIn + "'";
        return false;
    }
    remoteSettings = base + "/remote-settings";
    pingTarget = m[2].str();
    // A base ending in :8765 gives port 8765; without a port, http gives 80 and https 443.
    pingPort = m[3].matched ? std::stoi(m[3].str()) : (m[1] == "https" ? 443 : 80);
    for (const char* n : kNetworks) adServers[n] = base + "/ads/" + n;
    for (const char* c : kCollectors) analytics[c] = base + "/collect/" + c;
    promotion = base + "/promo/descriptor.json";
    storePage = base + "/store/apps/details";
    moreGames = base + "/more-games";
    privacyPolicy = base + "/privacy-policy";
    return true;
}

std::string ServicesConfig::analyticsUrl(const std::string& service) const {
    auto it = analytics.find(service);
    return it == analytics.end() ? std::string() : it->second;
}

std::vector<std::string> ServicesConfig::fetchedAddresses() const {
    std::vector<std::string> out = {remoteSettings, promotion};
    for (auto& [network, url] : adServers) out.push_back(url);
    for (auto& [service, url] : analytics) out.push_back(url);
    // Addresses left blank are removed from the list.
    std::erase(out, std::string());
    return out;
}

bool ServicesConfig::anyAdServer() const {
    for (const auto& [network, address] : adServers)
        if (!address.empty()) return true;
    return false;
}

}  // namespace host
