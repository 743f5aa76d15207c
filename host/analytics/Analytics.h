#pragma once
// Client libraries of our own for the three analytics services the game
// reports to (GameAnalytics, AppMetrica and the engine's analytics). Every
// event is queued durably in SQLite in the data folder ("analytics.sqlite3")
// the moment it is made, sent in batches to the service's collector once
// sending has started (at consent), kept and retried with backoff while
// offline or on error, and deleted when the collector acknowledges its id, so
// an acknowledged event is never sent again. Each batch carries the consent
// flags; no request carries a device or advertising identifier.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/core/Engine.h"

struct sqlite3;

struct sqlite3_stmt;

namespace host {

class Log;
class WebClient;

struct ConsentFlags {
    bool personalisedAds = false;  // the consent flag
    bool forFamily = false;        // directed at children
};

class AnalyticsQueue {
public:
    struct Row {
        int64_t seq;
        std::string uid;
        nlohmann::json event;
    };
    AnalyticsQueue(const std::string& dataDir, Log& log);
    ~AnalyticsQueue();
    AnalyticsQueue(const AnalyticsQueue&) = delete;
    AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;
    // Stores the event (committed before it returns); its new id.
    std::string add(const std::string& service, nlohmann::json event);
    // Where the ids' random bits come from (two draws an id); unset, the device's entropy.
    std::function<uint64_t()> idSource;
    std::vector<Row> oldest(const std::string& service, int n);
    void remove(const std::vector<std::string>& uids);
    int count(const std::string& service);

private:
    // Prepared once, reset after each use.
    struct Prepared {
        sqlite3_stmt* s = nullptr;
        ~Prepared();
    };
    sqlite3_stmt* prepared(Prepared& p, const char* sql);
    sqlite3* db_ = nullptr;
    Log& log_;
    Prepared insert_, oldest_, remove_, count_;
};

class Analytics {
public:
    static constexpr int kBatch = 50;
    static constexpr double kFirstBackoff = 2, kMaxBackoff = 120;

    // `urls` by service name ("gameanalytics", "appmetrica", "engine"); an
    // empty or missing address keeps that service's events queued.
    Analytics(const std::string& dataDir, Log& log, WebClient* web, std::map<std::string, std::string> urls);

    // Sending starts (consent was given). Events made before wait in the queue.
    void start() { started_ = true; }
    bool started() const { return started_; }
    // The consent flags every batch carries.
    std::function<ConsentFlags()> flags;
    // Called with each event as it is queued (the trace).
    std::function<void(const std::string& service, const nlohmann::json& event)> onTrack;

    void track(const std::string& service, nlohmann::json event);
    // Sends what is due (the frame's network-completions point).
    void poll(double now);

    // The events queued in this run: (service, name).
    const std::vector<std::pair<std::string, std::string>>& tracked() const { return tracked_; }
    AnalyticsQueue& queue() { return queue_; }

private:
    struct Sender {
        std::string url;
        bool busy = false;
        double nextAttempt = 0;
        double backoff = 0;
        bool warned = false;
    };
    void sendBatch(const std::string& service, Sender& s, double now);

    AnalyticsQueue queue_;
    Log& log_;
    WebClient* web_;
    std::map<std::string, Sender> senders_;
    bool started_ = false;
    double now_ = 0;
    std::vector<std::pair<std::string, std::string>> tracked_;
};

// GameAnalytics: design, progression and ad events.
enum class GAProgressionStatus { Start, Complete, Fail };
enum class GAAdAction { Clicked, Show, FailedShow, RewardReceived };
enum class GAAdType { RewardedVideo, Interstitial };

class GameAnalytics {
public:
    static void initialize();
    static bool isInitialized();
    static void addDesignEvent(const std::string& eventId, float value);
    static void addProgressionEvent(GAProgressionStatus status, const std::optional<std::string>& progression);
    static void addAdEvent(GAAdAction action, GAAdType type, const std::string& sdkName, const std::string& placement);
};

// AppMetrica: named events with text keys.
class AppMetrica {
public:
    static void reportEvent(const std::string& name, const nlohmann::json& parameters);
};

// The engine's analytics: custom events.
class EngineAnalytics {
public:
    static void customEvent(const std::string& name);
    static void customEvent(const std::string& name, const nlohmann::json& parameters);
};

inline Analytics* analytics() { return engine().service<Analytics>(); }

}  // namespace host
