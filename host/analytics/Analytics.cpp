/*
 * Stores analytics events in a SQLite queue and posts them as JSON batches, one sender per
 * service. The client functions at the end build an event and pass it to Analytics::track, which
 * stamps it and writes it to the queue; poll, called with the current time, later reads the oldest
 * rows of each service and sends them. A row is deleted only once the response lists its id, so a
 * failed request leaves its events queued for a later attempt. Sending waits until start has been
 * called, while tracking works before that.
 */
#include "host/analytics/Analytics.h"

#include <sqlite3.h>

#include <random>
#include <set>

#include "host/core/Log.h"
#include "host/net/Network.h"
#include "host/net/Web.h"

namespace host {

// ----------------------------------------------------------------- queue ---

AnalyticsQueue::AnalyticsQueue(const std::string& dataDir, Log& log) : log_(log) {
    std::string file = dataDir + "/analytics.sqlite3";
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
        log_.error("Could not open the analytics queue " + file + ": events are kept in memory only");
        // Even a failed open normally yields a handle, which has to be closed before db_ is reused
        // for the in-memory database.
        sqlite3_close(db_);
        sqlite3_open(":memory:", &db_);
    }
    sqlite3_busy_timeout(db_, 2000);
    // In WAL mode, synchronous=NORMAL may lose the latest commits on a power cut but does not
    // corrupt the file. AUTOINCREMENT never reuses a seq, so ordering by it is the order of
    // insertion, and UNIQUE on uid is what lets add() notice a repeated id.
    const char* setup =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS events (seq INTEGER PRIMARY KEY AUTOINCREMENT, service TEXT NOT NULL,"
        " uid TEXT NOT NULL UNIQUE, body TEXT NOT NULL);"
        // Each sender reads its own oldest events: by service, in order.
        "CREATE INDEX IF NOT EXISTS events_by_service ON events (service, seq);";
    char* err = nullptr;
    if (sqlite3_exec(db_, setup, nullptr, nullptr, &err) != SQLITE_OK) {
        log_.error(std::string("The analytics queue ") + file + " is unusable (" + (err ? err : "?") +
                   "): events are kept in memory only");
        sqlite3_free(err);
        sqlite3_close(db_);
        sqlite3_open(":memory:", &db_);
        sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
    }
}

// Statements are finalized before the close, because sqlite3_close refuses a connection that still
// has some. The Prepared members are destroyed after this body runs, so each pointer is nulled to
// make their own finalize a no-op.
AnalyticsQueue::~AnalyticsQueue() {
    for (Prepared* p : {&insert_, &oldest_, &remove_, &count_}) {
        sqlite3_finalize(p->s);
        p->s = nullptr;
    }
    sqlite3_close(db_);
}

AnalyticsQueue::Prepared::~Prepared() { sqlite3_finalize(s); }

// Compiles the SQL on first use and returns the same statement afterwards, so a given Prepared
// must always be passed the same SQL.
sqlite3_stmt* AnalyticsQueue::prepared(Prepared& p, const char* sql) {
    if (!p.s) sqlite3_prepare_v2(db_, sql, -1, &p.s, nullptr);
    return p.s;
}

namespace {

// Two 64-bit draws, a first and then b, become 32 hex digits plus the terminator, hence 33 chars.
// With a = 1 and b = 255 the id is fifteen zeros, 1, fourteen zeros, ff. A given source replaces
// the random generator, which makes the ids repeatable.
std::string newUid(const std::function<uint64_t()>& source) {
    static std::random_device device;
    static std::mt19937_64 random(uint64_t(device()) << 32 ^ device());
    uint64_t a = source ? source() : random(), b = source ? source() : random();
    char text[33];
    snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(a),
             static_cast<unsigned long long>(b));
    return text;
}

// One use of a statement prepared once: bound, stepped, and reset (bindings
// cleared) when the use ends.
struct Use {
    sqlite3_stmt* s;
    explicit Use(sqlite3_stmt* st) : s(st) {}
    // A SELECT left without a reset would keep its read transaction open, and SQLite rejects new
    // bindings on a statement that has been stepped but not reset.
    ~Use() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    // Parameter indexes start at 1. SQLITE_TRANSIENT makes SQLite copy the text, so a temporary
    // such as the result of dump() may be passed.
    void text(int i, const std::string& v) { sqlite3_bind_text(s, i, v.c_str(), int(v.size()), SQLITE_TRANSIENT); }
};

}  // namespace

std::string AnalyticsQueue::add(const std::string& service, nlohmann::json event) {
    // An id drawn again by a repeating source (a later run from the same seed over events still
    // queued) is drawn once more: every queued event keeps an id of its own.
    for (int attempt = 0;; ++attempt) {
        std::string uid = newUid(idSource);
        // Written before the dump below, so the stored body carries the same id as the uid column.
        event["id"] = uid;
        Use st(prepared(insert_, "INSERT INTO events (service, uid, body) VALUES (?, ?, ?)"));
        st.text(1, service);
        st.text(2, uid);
        // The replace handler substitutes invalid UTF-8, where the default one would throw.
        st.text(3, event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        int rc = sqlite3_step(st.s);
        if (rc == SQLITE_DONE) return uid;
        // Up to 100 retries; the Use of this round resets the statement before the next one binds
        // it. After any other error the uid is still returned, though the event was not stored.
        if (rc == SQLITE_CONSTRAINT && attempt < 100) continue;
        log_.error(std::string("Could not queue an analytics event: ") + sqlite3_errmsg(db_));
        return uid;
    }
}

std::vector<AnalyticsQueue::Row> AnalyticsQueue::oldest(const std::string& service, int n) {
    std::vector<Row> rows;
    Use st(prepared(oldest_, "SELECT seq, uid, body FROM events WHERE service = ? ORDER BY seq LIMIT ?"));
    st.text(1, service);
    sqlite3_bind_int(st.s, 2, n);
    while (sqlite3_step(st.s) == SQLITE_ROW) {
        Row r;
        r.seq = sqlite3_column_int64(st.s, 0);
        r.uid = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 1));
        // With exceptions turned off, an unreadable body gives a discarded JSON value instead of
        // throwing.
        r.event = nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(st.s, 2)), nullptr, false);
        rows.push_back(std::move(r));
    }
    return rows;
}

// The array is bound as a single parameter and json_each expands it to rows, so one prepared
// statement serves any batch size. An empty list deletes nothing.
void AnalyticsQueue::remove(const std::vector<std::string>& uids) {
    // One statement for the whole batch: the ids as one JSON array.
    Use st(prepared(remove_, "DELETE FROM events WHERE uid IN (SELECT value FROM json_each(?))"));
    st.text(1, nlohmann::json(uids).dump());
    if (sqlite3_step(st.s) != SQLITE_DONE)
        log_.error(std::string("Could not remove sent analytics events: ") + sqlite3_errmsg(db_));
}

int AnalyticsQueue::count(const std::string& service) {
    Use st(prepared(count_, "SELECT COUNT(*) FROM events WHERE service = ?"));
    st.text(1, service);
    return sqlite3_step(st.s) == SQLITE_ROW ? sqlite3_column_int(st.s, 0) : 0;
}

// ---------------------------------------------------------------- sender ---

Analytics::Analytics(const std::string& dataDir, Log& log, WebClient* web, std::map<std::string, std::string> urls)
    : queue_(dataDir, log), log_(log), web_(web) {
    // A service missing from urls gets an empty url, which poll skips: its events are queued but
    // not sent.
    for (const char* s : {"gameanalytics", "appmetrica", "engine"}) senders_[s].url = urls[s];
}

void Analytics::track(const std::string& service, nlohmann::json event) {
    // Stamped in milliseconds when the event is tracked, so a long wait in the queue does not
    // shift it.
    if (Clock* c = clock()) event["time"] = c->utcMicros() / 1000;
    // add() works on its own copy of the event, so the id has to be set here too for onTrack to
    // see it.
    event["id"] = queue_.add(service, event);
    tracked_.emplace_back(service, event.value("name", ""));
    if (onTrack) onTrack(service, event);
}

void Analytics::poll(double now) {
    // Kept ahead of the early returns because the response callback in sendBatch has no time of
    // its own and schedules the next attempt from now_.
    now_ = now;
    if (!started_ || !web_) return;
    if (internetReachability() == NetworkReachability::NotReachable) return;
    for (auto& [service, s] : senders_)
        if (!s.url.empty() && !s.busy && now >= s.nextAttempt) sendBatch(service, s, now);
}

void Analytics::sendBatch(const std::string& service, Sender& s, double now) {
    auto rows = queue_.oldest(service, kBatch);
    if (rows.empty()) {
        // Nothing is queued, so the database is not queried again on every poll.
        s.nextAttempt = now + 0.5;
        return;
    }
    ConsentFlags f = flags ? flags() : ConsentFlags{};
    nlohmann::json events = nlohmann::json::array();
    for (auto& r : rows) events.push_back(r.event);
    nlohmann::json body = {
        {"service", service}, {"consent", f.personalisedAds}, {"family", f.forFamily}, {"events", events}};
    WebRequest req;
    req.url = s.url;
    req.method = "POST";
    req.body = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    req.timeoutSeconds = 15;
    req.maxBytes = 64 * 1024;
    // Allows one request at a time per service; a second one would read the same rows again. It is
    // set before send, so a callback run inside send could still clear it.
    s.busy = true;
    // The ids of this batch: an id in the response that was not part of it is ignored and removes
    // nothing.
    std::set<std::string> sent;
    for (auto& r : rows) sent.insert(r.uid);
    std::string name = service;
    web_->send(req, [this, name, sent](const WebResponse& resp) {
        Sender& sender = senders_[name];
        sender.busy = false;
        std::vector<std::string> acknowledged;
        std::string error = resp.error;
        if (error.empty() && !resp.ok()) error = "HTTP status " + std::to_string(resp.status);
        if (error.empty()) {
            auto j = nlohmann::json::parse(resp.body, nullptr, false);
            // Success needs a body such as {"accepted": ["id1", "id2"]}. Any other answer counts
            // as a failure, even with a good HTTP status.
            if (j.is_object() && j.contains("accepted") && j["accepted"].is_array()) {
                for (auto& id : j["accepted"])
                    if (id.is_string() && sent.count(id.get<std::string>()))
                        acknowledged.push_back(id.get<std::string>());
            } else {
                error = "the collector's answer is not an acknowledgement";
            }
        }
        // Events the response leaves out stay queued and are read again for a later batch.
        if (!acknowledged.empty()) queue_.remove(acknowledged);
        if (error.empty()) {
            sender.backoff = 0;
            sender.warned = false;
            // The next poll may send again at once, so a backlog drains batch after batch without
            // a pause.
            sender.nextAttempt = now_;
            return;
        }
        // The wait starts at kFirstBackoff and doubles with each failure in a row (1, 2, 4 times
        // the first) up to kMaxBackoff; a success sets it back to 0.
        sender.backoff = sender.backoff == 0 ? kFirstBackoff : std::min(sender.backoff * 2, kMaxBackoff);
        sender.nextAttempt = now_ + sender.backoff;
        // Logs once per run of failures; the next success re-arms the warning.
        if (!sender.warned)
            log_.warning("Analytics " + name + ": sending failed (" + error + "); the events are kept and sent later");
        sender.warned = true;
    });
}

// --------------------------------------------------------------- clients ---

namespace {

const char* name(GAProgressionStatus s) {
    switch (s) {
        case GAProgressionStatus::Start: return "Start";
        case GAProgressionStatus::Complete: return "Complete";
        case GAProgressionStatus::Fail: return "Fail";
    }
    return "?";
}
const char* name(GAAdAction a) {
    switch (a) {
        case GAAdAction::Clicked: return "Clicked";
        case GAAdAction::Show: return "Show";
        case GAAdAction::FailedShow: return "FailedShow";
        case GAAdAction::RewardReceived: return "RewardReceived";
    }
    return "?";
}
const char* name(GAAdType t) { return t == GAAdType::RewardedVideo ? "RewardedVideo" : "Interstitial"; }

// Without an Analytics instance the event is dropped, so the clients below can be called at any
// time.
void track(const char* service, nlohmann::json event) {
    if (Analytics* a = analytics()) a->track(service, std::move(event));
}

}  // namespace

void GameAnalytics::initialize() {
    if (Analytics* a = analytics()) a->start();
}
bool GameAnalytics::isInitialized() { return analytics() && analytics()->started(); }

void GameAnalytics::addDesignEvent(const std::string& eventId, float value) {
    track("gameanalytics", {{"kind", "design"}, {"name", eventId}, {"value", value}});
}

void GameAnalytics::addProgressionEvent(GAProgressionStatus status, const std::optional<std::string>& progression) {
    // The progression key is always present and stays null when no value is given.
    nlohmann::json e = {{"kind", "progression"}, {"name", name(status)}, {"progression", nullptr}};
    if (progression) e["progression"] = *progression;
    track("gameanalytics", e);
}

void GameAnalytics::addAdEvent(GAAdAction action, GAAdType type, const std::string& sdkName,
                               const std::string& placement) {
    // Action and type are joined into the name, for example "Show:Interstitial", and also sent as
    // separate fields.
    track("gameanalytics", {{"kind", "ad"},
                            {"name", std::string(name(action)) + ":" + name(type)},
                            {"action", name(action)},
                            {"type", name(type)},
                            {"sdk", sdkName},
                            {"placement", placement}});
}

void AppMetrica::reportEvent(const std::string& eventName, const nlohmann::json& parameters) {
    track("appmetrica", {{"kind", "event"}, {"name", eventName}, {"params", parameters}});
}

void EngineAnalytics::customEvent(const std::string& eventName) {
    track("engine", {{"kind", "custom"}, {"name", eventName}});
}
void EngineAnalytics::customEvent(const std::string& eventName, const nlohmann::json& parameters) {
    track("engine", {{"kind", "custom"}, {"name", eventName}, {"params", parameters}});
}

}  // namespace host
