/*
 * Runs an HTTP server on the loopback address that plays the game's online services, and keeps
 * what the game sends for a status page and for callers. A service request is first logged and
 * checked against the misbehaviour rules, and its handler runs only if no rule has answered.
 * Stored events and their delivery counts sit side by side, and both received() and page() join
 * them by event id. Handlers run on many threads and share state under mutex_, which must not be
 * held when calling a method that locks it itself.
 */
#include "sandbox/Sandbox.h"

#include <httplib.h>

#include <chrono>
#include <random>
#include <regex>
#include <sstream>

namespace sandbox {

namespace {

// The names /collect accepts. The constructor makes an entry for each, and the page shows one
// section per entry.
const char* const kCollectors[] = {"gameanalytics", "appmetrica", "engine"};

// Makes text from the game fit for element content or a double-quoted attribute. It goes character
// by character, so the & of an entity it has just written is not escaped again.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Local time of day without a date. localtime_r fills our own struct, since several handlers may
// ask at once.
std::string clockText() {
    auto t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%H:%M:%S", &tm);
    return buf;
}

}  // namespace

Sandbox::Sandbox(nlohmann::json config) : server_(std::make_unique<httplib::Server>()) {
    if (config.contains("remote") && config["remote"].is_object()) remote_ = config["remote"];
    // Stays null when not configured, which makes the /promo route fall back to the made-up apps.
    if (config.contains("promotion")) promotion_ = config["promotion"];
    if (config.contains("promoApps")) promoApps_.configure(config["promoApps"]);
    if (config.contains("misbehave") && config["misbehave"].is_object())
        for (auto& [path, m] : config["misbehave"].items())
            misbehave_[path] = {m.value("mode", ""), m.value("seconds", 0.0), m.value("status", 503)};
    // Indexing alone creates the empty entry. Without it /collect would refuse the service as
    // unknown.
    for (const char* c : kCollectors) received_[c];
    if (config.contains("ads") && config["ads"].is_object())
        for (auto& [network, settings] : config["ads"].items()) setAdNetwork(network, settings);
    // Stalled answers each hold a thread until healed: enough threads that the
    // game's requests of one launch never starve the control endpoint.
    server_->new_task_queue = [] { return new httplib::ThreadPool(64); };
    routes();
}

// The server thread uses this object, so it has to be joined before the members go.
Sandbox::~Sandbox() { stop(); }

// Port 0 lets the system pick a free one. Returns the port in use, or -1 if it could not be bound;
// binding happens before the thread starts, so a failure is known here.
int Sandbox::start(int port) {
    if (port == 0)
        port_ = server_->bind_to_any_port("127.0.0.1");
    else
        port_ = server_->bind_to_port("127.0.0.1", port) ? port : -1;
    if (port_ < 0) return -1;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop() before the server runs would be lost and leave it running for good.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port_;
}

// The flag goes first: it ends stalled waits and long bodies, which would otherwise keep their
// threads busy and hold up the join. A second call finds nothing left to join.
void Sandbox::stop() {
    stopping_ = true;
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
}

void Sandbox::setRemote(nlohmann::json document) {
    std::lock_guard lock(mutex_);
    remote_ = std::move(document);
}

void Sandbox::misbehave(const std::string& pathPrefix, Misbehaviour m) {
    std::lock_guard lock(mutex_);
    // An empty mode heals the path. Requests waiting under the old rule notice at their next look.
    if (m.mode.empty())
        misbehave_.erase(pathPrefix);
    else
        misbehave_[pathPrefix] = m;
}

nlohmann::json Sandbox::received() const {
    std::lock_guard lock(mutex_);
    nlohmann::json out = nlohmann::json::object();
    for (auto& [service, events] : received_) {
        // The counts are added to this copy, so the stored events stay as they came in.
        out[service] = events;
        // Delivery is at least once: an event sent again (after a kill before
        // the acknowledgement, say) is stored once and says how often it came.
        for (auto& e : out[service])
            if (auto it = seen_.find(e.value("id", "")); it != seen_.end() && it->second > 1)
                e["deliveries"] = it->second;
    }
    return out;
}

int Sandbox::requestsTo(const std::string& prefix) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    // rfind with position 0 tests for a leading prefix, and each match adds 1. An empty prefix
    // counts every logged request; those that skip the misbehaviour check, such as /_control, are
    // not logged.
    for (auto& p : paths_) n += p.rfind(prefix, 0) == 0;
    return n;
}

Misbehaviour Sandbox::misbehaviourFor(const std::string& path) const {
    std::lock_guard lock(mutex_);
    // These paths are exempt, so that a rule for "*" cannot block the very endpoint that would
    // lift it.
    if (path.rfind("/_control", 0) == 0 || path == "/" || path.rfind("/api/", 0) == 0) return {};
    Misbehaviour found;
    size_t longest = 0;
    for (auto& [prefix, m] : misbehave_) {
        bool hit = prefix == "*" || path.rfind(prefix, 0) == 0;
        size_t len = prefix == "*" ? 0 : prefix.size();
        // The longest matching prefix wins and "*" counts as length 0. With rules for "*",
        // "/collect" and "/collect/engine", a post to /collect/engine gets the third and
        // /privacy-policy the first. The test for an empty mode lets "*" be taken although 0 is
        // not greater than 0.
        if (hit && (found.mode.empty() || len > longest)) {
            found = m;
            longest = len;
        }
    }
    return found;
}

void Sandbox::routes() {
    auto& s = *server_;
    // The web build's page, served from a loopback origin, calls the sandbox
    // from the browser: answers name that origin (and only loopback ones) as
    // allowed, and the browser's preflight of a JSON POST is answered.
    auto loopbackOrigin = [](const httplib::Request& req) {
        // The whole origin has to fit, so a host name that merely begins with localhost is
        // refused. The port is optional.
        static const std::regex loopback(R"(^http://(127\.0\.0\.1|localhost|\[::1\])(:[0-9]{1,5})?$)");
        std::string origin = req.get_header_value("Origin");
        return std::regex_match(origin, loopback) ? origin : std::string();
    };
    s.set_post_routing_handler([loopbackOrigin](const httplib::Request& req, httplib::Response& res) {
        std::string origin = loopbackOrigin(req);
        if (origin.empty()) return;
        res.set_header("Access-Control-Allow-Origin", origin);
        // Tells caches that the answer depends on who asked, so one origin's copy is not handed to
        // another.
        res.set_header("Vary", "Origin");
    });
    s.Options(R"(/.*)", [loopbackOrigin](const httplib::Request& req, httplib::Response& res) {
        // The origin header itself is added by the handler above, which runs for this answer too.
        res.status = 204;
        if (loopbackOrigin(req).empty()) return;
        res.set_header("Access-Control-Allow-Methods", "GET, POST");
        res.set_header("Access-Control-Allow-Headers", "Content-Type");
        res.set_header("Access-Control-Max-Age", "600");
    });
    // Every endpoint goes through its misbehaviour first: true when the answer is made.
    auto hostile = [this](const httplib::Request& req, httplib::Response& res) {
        {
            // Logged before any rule applies, so requests that are made to fail still count in
            // requestsTo. The inner block frees the mutex again, because misbehaviourFor takes it.
            std::lock_guard lock(mutex_);
            paths_.push_back(req.path);
        }
        Misbehaviour m = misbehaviourFor(req.path);
        if (m.mode.empty()) return false;
        // A wait ends early when the endpoint is healed, so stalled answers do not hold
        // the server's threads once the sandbox behaves again.
        auto sleepFor = [this, &req, mode = m.mode](double seconds) {
            auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
            while (!stopping_ && (seconds <= 0 || std::chrono::steady_clock::now() < until) &&
                   misbehaviourFor(req.path).mode == mode)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        };
        if (m.mode == "delay") {
            // The tiny minimum matters, since a delay without seconds would otherwise wait without
            // end. Returning false afterwards lets the real handler answer late.
            sleepFor(std::max(m.seconds, 0.001));
            return false;
        }
        if (m.mode == "stall") {
            // With the default of 0 seconds this holds the request until the path is healed, and
            // then still answers 504.
            sleepFor(m.seconds);
            res.status = 504;
            return true;
        }
        if (m.mode == "error") {
            res.status = m.status;
            res.set_content("{\"error\": \"the sandbox was told to fail\"}", "application/json");
            return true;
        }
        if (m.mode == "garbage") {
            // The fixed seed gives the same bytes on every run, sent with status 200 and labelled
            // as JSON.
            std::mt19937 random(7);
            std::string bytes(4096, '\0');
            for (auto& b : bytes) b = char(random());
            res.set_content(bytes, "application/json");
            return true;
        }
        if (m.mode == "reset" || m.mode == "huge") {
            bool reset = m.mode == "reset";
            // A reset promises 100000 bytes, sends 100 and gives up at offset 100, so the client
            // sees a body cut short. Huge really sends its 100 MiB, in 1600 chunks of 64 KiB.
            size_t length = reset ? 100000 : size_t(100) << 20;
            res.set_content_provider(length, reset ? "application/json" : "application/octet-stream",
                                     [this, reset](size_t offset, size_t, httplib::DataSink& sink) {
                                         // Lets stop() break off a long download instead of
                                         // waiting for its end.
                                         if (stopping_) return false;
                                         if (reset && offset > 0) return false;  // drops the connection
                                         static const std::string chunk(64 * 1024, '7');
                                         sink.write(chunk.data(), reset ? 100 : chunk.size());
                                         return true;
                                     });
            return true;
        }
        // A mode that is not known here changes nothing, and the request is answered as usual.
        return false;
    };

    s.Get("/", [this, hostile](const httplib::Request& req, httplib::Response& res) {
        // The result can be ignored: "/" is exempt from the rules, so this call only logs the
        // path.
        hostile(req, res);
        res.set_content(page(), "text/html; charset=utf-8");
    });
    s.Get("/remote-settings", [this, hostile](const httplib::Request& req, httplib::Response& res) {
        if (hostile(req, res)) return;
        std::lock_guard lock(mutex_);
        res.set_content(remote_.dump(2), "application/json");
    });
    s.Post(R"(/collect/([a-z]+))", [this, hostile](const httplib::Request& req, httplib::Response& res) {
        if (hostile(req, res)) return;
        std::string service = req.matches[1];
        auto body = nlohmann::json::parse(req.body, nullptr, false);
        // count() is asked first because indexing with an unknown name would create a new service.
        if (!received_.count(service) || !body.is_object() || !body.contains("events") || !body["events"].is_array()) {
            res.status = 400;
            res.set_content("{\"error\": \"expected {events: [...]} for a known service\"}", "application/json");
            return;
        }
        nlohmann::json accepted = nlohmann::json::array();
        std::lock_guard lock(mutex_);
        for (auto& e : body["events"]) {
            // An event without a text id is passed over and left out of `accepted`, so the sender
            // can tell it was not taken.
            if (!e.is_object() || !e.contains("id") || !e["id"].is_string()) continue;
            std::string id = e["id"];
            accepted.push_back(id);
            // An id sent three times is stored once, acknowledged three times and ends with a
            // count of 3. Ids are counted across all services together, so they must be unique
            // among them.
            if (seen_[id]++ > 0) continue;  // already stored: acknowledged again, kept once
            nlohmann::json stored = e;
            stored["received"] = clockText();
            // Consent and family are sent once per batch; copying them into each event keeps them
            // with it after the batch is gone.
            stored["consent"] = body.value("consent", false);
            stored["family"] = body.value("family", false);
            received_[service].push_back(stored);
        }
        res.set_content(nlohmann::json{{"accepted", accepted}}.dump(), "application/json");
    });
    // /redirect/N answers with a redirect to /redirect/N-1; /redirect/0 to the remote settings.
    // /redirect/file points at a local file (a client must refuse to follow it).
    s.Get(R"(/redirect/(\d+|file))", [this, hostile](const httplib::Request& req, httplib::Response& res) {
        if (hostile(req, res)) return;
        std::string n = req.matches[1];
        if (n == "file") return res.set_redirect("file:///etc/hostname");
        int left = std::stoi(n);
        // /redirect/2 leads to /redirect/1, then /redirect/0, then the settings, so N gives N + 1
        // redirects in all.
        res.set_redirect(left > 0 ? "/redirect/" + std::to_string(left - 1) : "/remote-settings");
    });
    s.Get("/api/received", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(received().dump(2), "application/json");
    });
    adRoutes(hostile);
    // Has to come before the general /promo/ route below: the server takes the first pattern that
    // matches, which would then swallow the icons and GIFs.
    addPromoRoutes(s, promoApps_, mutex_, hostile);
    s.Get(R"(/promo/.*)", [this, hostile](const httplib::Request& req, httplib::Response& res) {
        if (hostile(req, res)) return;
        std::lock_guard lock(mutex_);
        // A configured document answers every path that reaches this route, whatever its name; the
        // fallback answers just one.
        if (promotion_.is_null()) {
            // Without a configured document: the made-up apps' descriptor.
            if (req.path != "/promo/descriptor.json") {
                res.status = 404;
                return;
            }
            res.set_content(promoApps_.served("http://" + req.get_header_value("Host")), "application/json");
            return;
        }
        res.set_content(promotion_.dump(2), "application/json");
    });
    // Makes a handler for a fixed page. It keeps the bare pointers, so title and text must live as
    // long as the server, as string literals do.
    auto little = [hostile](const char* title, const char* text) {
        return [hostile, title, text](const httplib::Request& req, httplib::Response& res) {
            if (hostile(req, res)) return;
            res.set_content(std::string("<!doctype html><meta charset=utf-8><title>") + title +
                                "</title><body style='font-family:sans-serif;background:#fff4e0;padding:2em'><h1>" +
                                title + "</h1><p>" + text + "</p>",
                            "text/html; charset=utf-8");
        };
    };
    s.Get("/more-games", little("More games", "The sandbox stands in for the maker's page of games."));
    s.Get("/privacy-policy", little("Privacy policy", "The sandbox stands in for the privacy policy page."));
    s.Post("/_control/remote", [this](const httplib::Request& req, httplib::Response& res) {
        auto doc = nlohmann::json::parse(req.body, nullptr, false);
        if (!doc.is_object()) {
            res.status = 400;
            return;
        }
        // setRemote takes the lock itself, so this handler must not hold it.
        setRemote(doc);
        res.set_content("{}", "application/json");
    });
    s.Post("/_control/misbehave", [this](const httplib::Request& req, httplib::Response& res) {
        auto m = nlohmann::json::parse(req.body, nullptr, false);
        if (!m.is_object() || !m.contains("path") || !m["path"].is_string()) {
            res.status = 400;
            return;
        }
        // Only the path is required. Leaving out the mode heals that path, and an error without a
        // status becomes 503.
        misbehave(m["path"], {m.value("mode", ""), m.value("seconds", 0.0), m.value("status", 503)});
        res.set_content("{}", "application/json");
    });
}

std::string Sandbox::page() const {
    std::ostringstream h;
    h << "<!doctype html><html><head><meta charset=utf-8><meta http-equiv=refresh content=2>"
         "<title>pretendplay services sandbox</title><style>"
         "body{font-family:DejaVu Sans,sans-serif;background:#fff4e0;color:#4a3428;margin:2em}"
         "h1{color:#d2603a}section{background:#fffaf2;border-radius:14px;padding:1em 1.4em;margin:1em 0;"
         "box-shadow:0 2px 6px #0002}table{border-collapse:collapse;width:100%}"
         "td,th{text-align:left;padding:.25em .6em;border-bottom:1px solid #f0dcc4;font-size:14px}"
         "th{color:#8a6a50}code{font-size:12px;color:#6a5040}.flags{color:#5a8a50}</style></head><body>"
         "<h1>pretendplay services sandbox</h1><p>Everything the game sent to this machine's collectors, "
         "newest first. The page refreshes itself every 2 seconds.</p>";
    // Held to the end, so the events, their counts and the remote settings on one page belong
    // together.
    std::lock_guard lock(mutex_);
    for (auto& [service, events] : received_) {
        size_t again = 0;
        for (const auto& e : events)
            if (auto it = seen_.find(e.value("id", "")); it != seen_.end() && it->second > 1) ++again;
        h << "<section><h2>" << escape(service) << " <small>(" << events.size() << " events";
        if (again) h << ", " << again << " of them delivered more than once";
        h << ")</small></h2>";
        if (events.empty())
            h << "<p>Nothing yet.</p>";
        else {
            h << "<table><tr><th>#</th><th>received</th><th>event</th><th>details</th><th>flags</th></tr>";
            // Counts down for newest first; the test comes before the decrement, so the unsigned
            // index stops at 0. Three events show as 3, 2, 1, their order of arrival.
            for (size_t i = events.size(); i-- > 0;) {
                const auto& e = events[i];
                nlohmann::json details = e;
                // Removes what has its own column, and also the id and time, from a copy, so the
                // details hold just the event's remaining fields.
                for (const char* k : {"id", "name", "received", "consent", "family", "time"}) details.erase(k);
                h << "<tr><td>" << i + 1 << "</td><td>" << escape(e.value("received", "")) << "</td><td><b>"
                  << escape(e.value("name", "")) << "</b></td><td><code>" << escape(details.dump()) << "</code></td>"
                  << "<td class=flags>consent " << (e.value("consent", false) ? "yes" : "no") << ", family "
                  << (e.value("family", false) ? "yes" : "no");
                if (auto it = seen_.find(e.value("id", "")); it != seen_.end() && it->second > 1)
                    h << "<br><b>delivered " << it->second << " times</b>";
                h << "</td></tr>";
            }
            h << "</table>";
        }
        h << "</section>";
    }
    h << "<section><h2>remote settings</h2><code>" << escape(remote_.dump()) << "</code></section></body></html>";
    return h.str();
}

}  // namespace sandbox
