// Web requests, remote settings, pings and the services settings, against the
// services sandbox on a free loopback port.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <httplib.h>

#include "host/core/Assets.h"
#include "host/core/Log.h"
#include "host/net/Network.h"
#include "host/net/RemoteSettings.h"
#include "host/net/ServicesConfig.h"
#include "host/net/Web.h"
#include "host/render/ImageCodec.h"
#include "host/testing/World.h"
#include "sandbox/Sandbox.h"

using namespace host;
using Clock_ = std::chrono::steady_clock;

namespace {

// Runs the real curl client against a sandbox of its own for each test. Answers reach their
// callbacks only through deliverCompletions(), so a test that sends a request must pump until it
// ends. The client is declared after the sandbox and is therefore destroyed first, while the
// server is still there.
struct Served : ::testing::Test {
    sandbox::Sandbox box{nlohmann::json{{"remote", {{"updateCounter", 5}, {"showAds", true}, {"name", "web"}}}}};
    CurlWebClient web;
    double longestPoll = 0;  // seconds, of one deliverCompletions call
    void SetUp() override { ASSERT_GT(box.start(0), 0); }

    // Runs the completion point until `done` or 10 s.
    void pumpUntil(const std::function<bool()>& done) {
        // Gives up silently at the deadline, so callers have to check their condition again
        // afterwards.
        auto end = Clock_::now() + std::chrono::seconds(10);
        while (!done() && Clock_::now() < end) {
            auto t = Clock_::now();
            web.deliverCompletions();
            // Only the delivery call is timed, not the sleep, and the longest one is kept for the
            // whole test.
            longestPoll = std::max(longestPoll, std::chrono::duration<double>(Clock_::now() - t).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Turns the callback into a return value. The check right after send() holds for refused
    // requests too: even an immediate failure has to arrive through a later deliverCompletions().
    // When nothing comes in time, the returned response carries an error text, so the caller's
    // message says why it failed.
    WebResponse fetch(WebRequest r) {
        std::optional<WebResponse> out;
        web.send(std::move(r), [&](const WebResponse& resp) { out = resp; });
        EXPECT_FALSE(out) << "answered inside send()";
        pumpUntil([&] { return out.has_value(); });
        if (out) return *out;
        WebResponse none;
        none.error = "no answer in 10 s";
        return none;
    }
    WebRequest get(const std::string& path) {
        WebRequest r;
        r.url = box.base() + path;
        return r;
    }
};

}  // namespace

TEST_F(Served, GetsTextAndTracesRequestAndOutcome) {
    std::vector<nlohmann::json> trace;
    web.onTrace = [&](const nlohmann::json& e) { trace.push_back(e); };
    WebResponse r = fetch(get("/remote-settings"));
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(nlohmann::json::parse(r.body)["updateCounter"], 5);
    // One request without redirects leaves exactly two entries. The assertion is fatal because the
    // lines below index into the list.
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[0]["event"], "request");
    EXPECT_EQ(trace[1]["event"], "response");
    EXPECT_EQ(trace[1]["status"], 200);
    // The traced size is that of the delivered body, so the two can be compared directly.
    EXPECT_EQ(trace[1]["bytes"], r.body.size());
}

// Each misbehaviour ends in an outcome the caller can see, and no completion
// call waits for the server.
TEST_F(Served, HostileEndpointsEndInAnOutcomeWithoutBlocking) {
    // An empty error text is itself an expectation: the 503 row is not ok(), yet has no error,
    // because the server did answer and only the status tells of the failure. A status of 0 means
    // that the status is not checked.
    struct Case {
        const char* mode;
        double seconds;
        bool ok;
        const char* error;  // part of the error text, or "" for an HTTP answer
        long status;
    } cases[] = {
        {"delay", 0.3, true, "", 200},          {"stall", 0, false, "Timeout", 0}, {"reset", 0, false, "partial", 200},
        {"huge", 0, false, "longer than", 200}, {"garbage", 0, true, "", 200},  // the web layer does not judge bodies
        {"error", 0, false, "", 503},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The 503 is handed to every mode, but only the "error" row expects to see it; the other
        // answers that get as far as a status line carry 200.
        box.misbehave("/remote-settings", {c.mode, c.seconds, 503});
        WebRequest r = get("/remote-settings");
        // One second lies between the 0.3 s delay, which must still succeed, and the endless
        // stall, which must end as a timeout well before the 10 s of pumpUntil().
        r.timeoutSeconds = 1;
        // 1 << 20 is 1,048,576 bytes; the "huge" answer has to be cut off at this limit with an
        // error of its own.
        r.maxBytes = 1 << 20;
        WebResponse resp = fetch(r);
        EXPECT_EQ(resp.ok(), c.ok) << resp.error;
        if (*c.error) {
            EXPECT_NE(resp.error.find(c.error), std::string::npos) << resp.error;
        } else {
            EXPECT_EQ(resp.error, "");
        }
        if (c.status) {
            EXPECT_EQ(resp.status, c.status);
        }
    }
    // The bound is below the shortest wait in the table, 0.3 s, so a delivery call that sat
    // through even the delayed answer would fail here.
    EXPECT_LT(longestPoll, 0.25) << "a completion call waited for the server";
}

TEST_F(Served, RefusesOtherSchemesAndSendsNothingOffline) {
    // The four addresses are a local file, a scheme other than the web's, nothing at all, and a
    // proper base with an unescaped space in its path. Each must come back as an error through the
    // callback.
    for (std::string url : {std::string("file:///etc/passwd"), std::string("ftp://127.0.0.1/x"), std::string(""),
                            box.base() + "/has space"}) {
        WebRequest r;
        r.url = url;
        EXPECT_FALSE(fetch(r).error.empty()) << url;
    }
    web.setOffline(true);
    EXPECT_EQ(fetch(get("/remote-settings")).error, "offline");
    EXPECT_EQ(box.requestsTo("/"), 0);
    web.setOffline(false);
    EXPECT_TRUE(fetch(get("/remote-settings")).ok());
    // One request, not two: the one made while offline was dropped, not kept and sent once the
    // client was online again.
    EXPECT_EQ(box.requestsTo("/remote-settings"), 1);
}

TEST_F(Served, FollowsABoundedNumberOfRedirectsAndOnlyToTheWeb) {
    EXPECT_TRUE(fetch(get("/redirect/2")).ok());  // 3 redirects in all
    // Counted the same way this is one redirect more, four in all, so the limit lies at three.
    WebResponse tooMany = fetch(get("/redirect/3"));
    EXPECT_FALSE(tooMany.ok());
    EXPECT_NE(tooMany.error.find("redirect"), std::string::npos) << tooMany.error;
    WebResponse file = fetch(get("/redirect/file"));
    EXPECT_FALSE(file.ok());
    // The empty body shows that nothing of a local file came back by way of the redirect.
    EXPECT_EQ(file.body, "");
}

TEST_F(Served, ACancelledRequestNeverCallsBack) {
    // The answer is held back 0.2 s so that the request is still open when it is cancelled just
    // below.
    box.misbehave("/remote-settings", {"delay", 0.2, 0});
    bool called = false;
    int id = web.send(get("/remote-settings"), [&](const WebResponse&) { called = true; });
    web.deliverCompletions();
    web.cancel(id);
    // A cancelled request must also leave the in-flight count, or whoever waits for zero would
    // wait until the deadline.
    pumpUntil([&] { return web.inFlight() == 0; });
    // 300 ms outlasts the 200 ms delay, so an answer that still came through would be there for
    // the last delivery call to hand over.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    web.deliverCompletions();
    EXPECT_FALSE(called);
}

TEST(Web, DecodesAPictureIntoATexture) {
    Texture t;
    t.width = 2;
    t.height = 1;
    // Two RGBA pixels of four bytes each, red and then blue. Different colours show a swap of
    // pixels or channels after the round trip through PNG.
    t.rgba = std::make_shared<std::vector<unsigned char>>(std::vector<unsigned char>{255, 0, 0, 255, 0, 0, 255, 255});
    auto png = encodePng(t);
    RecordingWebClient web;
    WebResponse picture, text;
    picture.status = text.status = 200;
    picture.body.assign(png.begin(), png.end());
    text.body = "hello";
    // The recording client serves these prepared answers by path, so the addresses requested below
    // need no server behind them.
    web.answer("/icon.png", picture);
    web.answer("/notapicture", text);
    std::shared_ptr<Texture> got, bad;
    std::string badError;
    web.getTexture("http://127.0.0.1/icon.png", [&](std::shared_ptr<Texture> tex, const WebResponse&) { got = tex; });
    web.getTexture("http://127.0.0.1/notapicture", [&](std::shared_ptr<Texture> tex, const WebResponse& r) {
        bad = tex;
        badError = r.error;
    });
    web.deliverCompletions();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->width, 2);
    // Index 4 + 2 skips the four bytes of the first pixel and lands on the blue channel of the
    // second.
    EXPECT_EQ((*got->rgba)[4 + 2], 255);  // the second pixel is blue
    EXPECT_FALSE(bad);
    // The HTTP status was 200, so the failed decoding has to be told by a null texture together
    // with an error text in the response.
    EXPECT_NE(badError.find("not a picture"), std::string::npos);
}

// ------------------------------------------------------- remote settings ---

namespace {

// Adds a temporary directory for the cache and a record of the warnings logged. SetUp has to call
// the base version itself, since overriding it would otherwise leave the sandbox unstarted.
struct Remote : Served {
    host::testing::TempDir dir;
    Log log;
    std::vector<std::string> warnings;
    void SetUp() override {
        Served::SetUp();
        log.addSink([this](LogLevel l, const std::string& t) {
            if (l == LogLevel::Warning) warnings.push_back(t);
        });
    }
    // A cache file that does not exist reads as an empty string, so an empty result means that
    // nothing was cached.
    std::string cacheText() {
        std::ifstream in(dir.path() + "/remote_settings.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // fetch() only starts the request; the values change when the answer is delivered, hence the
    // wait until nothing is in flight.
    void fetchInto(WebRemoteSettings& r) {
        r.fetch();
        pumpUntil([&] { return web.inFlight() == 0; });
    }
};

}  // namespace

TEST_F(Remote, AGoodDocumentIsCachedAndAnswersTheNextLaunchBeforeItsFetch) {
    {
        // The inner scope ends this object before the next one is made, so whatever the second
        // knows must have come from the directory they share.
        WebRemoteSettings r(web, box.base() + "/remote-settings", dir.path(), log);
        EXPECT_EQ(r.getInt("updateCounter", -1), -1);  // no cache, no answer: the default
        fetchInto(r);
        EXPECT_TRUE(r.fetched());
        EXPECT_EQ(r.getInt("updateCounter", 0), 5);
        EXPECT_TRUE(r.getBool("showAds", false));
        EXPECT_EQ(r.getString("name", ""), "web");
    }
    // With every path stalled and no fetch() called on the second object, the 5 can only come from
    // the cache.
    box.misbehave("*", {"stall", 0, 0});
    WebRemoteSettings next(web, box.base() + "/remote-settings", dir.path(), log);
    EXPECT_EQ(next.getInt("updateCounter", 0), 5);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(Remote, AMalformedOrPartialDocumentChangesNothingAndLogsOneLine) {
    WebRemoteSettings r(web, box.base() + "/remote-settings", dir.path(), log);
    fetchInto(r);
    // Kept as the reference: a failed fetch has to leave both the values in memory and the bytes
    // on disk as they were.
    const std::string cached = cacheText();
    ASSERT_FALSE(cached.empty());
    for (const char* mode : {"garbage", "reset", "huge", "error"}) {
        SCOPED_TRACE(mode);
        warnings.clear();
        box.misbehave("/remote-settings", {mode, 0, 500});
        fetchInto(r);
        EXPECT_EQ(r.getInt("updateCounter", 0), 5);
        EXPECT_EQ(cacheText(), cached);
        // Exactly one line for each failed fetch, neither silence nor one from every layer it
        // passes through.
        EXPECT_EQ(warnings.size(), 1u);
    }
    box.misbehave("/remote-settings", {});
    // These go straight into take(), without the network. The second is valid JSON with a usable
    // updateCounter of 9 beside a nested object; the counter must stay 5, so a document is taken
    // whole or not at all.
    for (const char* doc :
         {"[1, 2]", "{\"updateCounter\": 9, \"nested\": {\"a\": 1}}", "{\"updateCounter\": 9", "\"text\""}) {
        SCOPED_TRACE(doc);
        warnings.clear();
        std::string error;
        EXPECT_FALSE(r.take(doc, error));
        EXPECT_EQ(r.getInt("updateCounter", 0), 5);
    }
}

// A cache that cannot be written is said in the log; the fetched values hold for this run.
TEST_F(Remote, ACacheThatCannotBeWrittenIsLogged) {
    // A file cannot be renamed over a directory, and the entry inside keeps that directory from
    // being empty, so the write fails at its last step whatever the user's rights are.
    std::filesystem::create_directories(dir.path() + "/remote_settings.json/taken");  // the rename fails
    WebRemoteSettings r(web, box.base() + "/remote-settings", dir.path(), log);
    fetchInto(r);
    EXPECT_EQ(r.getInt("updateCounter", 0), 5);
    ASSERT_FALSE(warnings.empty());  // the unreadable cache may be said first
    // rfind with position 0 tests only the start of the text, so the path and the system's reason
    // after the quote may vary.
    EXPECT_EQ(warnings.back().rfind("Could not write the remote settings cache: cannot rename '", 0), 0u)
        << warnings.back();
}

TEST(RemoteValues, ReadByKindWithTheCallersDefault) {
    FixedRemoteSettings r;
    r.set("n", 7);
    // The same number once as an integer and once as text; both must read as 7.
    r.set("s", "7");
    r.set("word", "seven");
    r.set("b", true);
    r.set("bs", "false");
    EXPECT_EQ(r.getInt("n", 0), 7);
    EXPECT_EQ(r.getInt("s", 0), 7);
    EXPECT_EQ(r.getInt("word", 3), 3);
    EXPECT_EQ(r.getInt("missing", 3), 3);
    // A number's text: the whole of it is a whole number in range, else the default.
    for (auto [text, seen] : std::initializer_list<std::pair<const char*, int>>{
             {" 12", 12}, {"+4", 4}, {"-2", -2}, {"5x", 3}, {"", 3}, {"1.5", 3}, {"99999999999", 3}, {"+-1", 3}}) {
        r.set("t", text);
        EXPECT_EQ(r.getInt("t", 3), seen) << '"' << text << '"';
    }
    EXPECT_TRUE(r.getBool("b", false));
    // The defaults are chosen against the expected results: the text "false" must override a
    // default of true, while "seven" is no truth value and leaves the default standing.
    EXPECT_FALSE(r.getBool("bs", true));
    EXPECT_TRUE(r.getBool("word", true));
    EXPECT_EQ(r.getString("n", ""), "7");
    EXPECT_EQ(r.getString("missing", "d"), "d");
}

// ------------------------------------------------------------------ ping ---

TEST_F(Served, APingToLoopbackFinishesWithARoundTrip) {
    // The sandbox's port is one where something is known to listen. Either method may be used,
    // since whether an ICMP socket can be opened depends on the machine.
    SocketPinger pinger(box.port());
    auto p = pinger.start("127.0.0.1");
    auto never = pinger.start("not an address");
    auto end = Clock_::now() + std::chrono::seconds(5);
    // Only poll() is called here, so the ping has to make its progress inside these short calls.
    while (!p->isDone() && Clock_::now() < end) {
        pinger.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(p->isDone()) << "via " << pinger.lastMethod;
    EXPECT_GE(p->time(), 0);
    EXPECT_LT(p->time(), 120);
    EXPECT_TRUE(pinger.lastMethod == "icmp" || pinger.lastMethod == "tcp");
    EXPECT_FALSE(never->isDone());
    // -1 stands for a ping without an answer. An unusable address is no error to the caller, just
    // a ping that never finishes, and it is still listed among the targets.
    EXPECT_EQ(never->time(), -1);
    EXPECT_EQ(pinger.targets, (std::vector<std::string>{"127.0.0.1", "not an address"}));
}

TEST(ScriptedPing, AnswersAfterItsTimeOrNever) {
    host::testing::World w;
    ScriptedPinger pinger;
    pinger.ms = 100;
    auto p = pinger.start("127.0.0.1");
    // The pinger follows the world's clock of 1/60 s a step: five steps are about 83 ms, short of
    // the 100 ms, and two more make about 117 ms.
    w.step(5);
    pinger.poll();
    EXPECT_FALSE(p->isDone());
    EXPECT_EQ(p->time(), -1);
    w.step(2);
    pinger.poll();
    EXPECT_TRUE(p->isDone());
    // The scripted time is reported, not the 117 ms that had passed by the time of the poll.
    EXPECT_EQ(p->time(), 100);
    pinger.fail = true;
    auto f = pinger.start("127.0.0.1");
    // 600 steps are ten seconds, a hundred times the scripted answer time, so the silence comes
    // from the fail flag and not from too short a wait.
    w.step(600);
    pinger.poll();
    EXPECT_FALSE(f->isDone());
}

// -------------------------------------------------------------- settings ---

TEST(ServicesSettings, TheShippedSettingsNameNoAddress) {
    ServicesConfig c;
    std::string error;
    ASSERT_TRUE(c.load(host::testing::contentDir() + "/services.json", error)) << error;
    EXPECT_EQ(c.remoteSettings, "");
    EXPECT_EQ(c.pingTarget, "");
    EXPECT_EQ(c.promotion, "");
    // Without this check the loop below would also pass on an empty list. The parties must be
    // named, each with an empty address.
    EXPECT_FALSE(c.analytics.empty());
    for (auto& [k, v] : c.analytics) EXPECT_EQ(v, "") << k;
    for (auto& [k, v] : c.adServers) EXPECT_EQ(v, "") << k;
}

TEST(ServicesSettings, OneBaseAddressPointsEveryPartyAtIt) {
    ServicesConfig c;
    std::string error;
    // The base ends in a slash, and the addresses derived from it below must not contain a double
    // one.
    ASSERT_TRUE(c.pointAt("http://127.0.0.1:8765/", error)) << error;
    EXPECT_EQ(c.remoteSettings, "http://127.0.0.1:8765/remote-settings");
    EXPECT_EQ(c.pingTarget, "127.0.0.1");
    EXPECT_EQ(c.pingPort, 8765);
    EXPECT_EQ(c.analyticsUrl("appmetrica"), "http://127.0.0.1:8765/collect/appmetrica");
    EXPECT_EQ(c.adServers["admob"], "http://127.0.0.1:8765/ads/admob");
    // In order: no scheme, a scheme other than http, a host name instead of a numeric address, an
    // address with three parts, and a base that already has a path.
    for (const char* bad :
         {"127.0.0.1:8765", "ftp://127.0.0.1", "http://localhost:1", "http://1.2.3:4", "http://127.0.0.1:8765/x"})
        EXPECT_FALSE(c.pointAt(bad, error)) << bad;
}

// Requests go only to the configured services: an address elsewhere (named by
// a caller or inside an answer) and a redirect there fail at once and reach
// nothing; a POST is never re-sent as a GET.
TEST(WebLimits, RequestsAndRedirectsStayWithTheConfiguredHosts) {
    httplib::Server allowed, other;
    std::atomic<int> otherHits = 0;
    std::atomic<int> postsSeen = 0;
    other.Get(".*", [&](const httplib::Request&, httplib::Response& res) {
        ++otherHits;
        res.set_content("elsewhere", "text/plain");
    });
    // Binding comes before the listening threads start because the port numbers are needed for the
    // routes and the addresses below.
    int otherPort = other.bind_to_any_port("127.0.0.1");
    std::string elsewhere = "http://127.0.0.1:" + std::to_string(otherPort);
    allowed.Get("/away", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(elsewhere + "/x"); });
    allowed.Get("/here", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
    allowed.Get("/ok", [&](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    allowed.Post("/ok", [&](const httplib::Request&, httplib::Response& res) {
        ++postsSeen;
        res.set_content("posted", "text/plain");
    });
    allowed.Post("/moved", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok", 302); });
    allowed.Post("/kept", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok", 307); });
    int port = allowed.bind_to_any_port("127.0.0.1");
    std::string base = "http://127.0.0.1:" + std::to_string(port);
    std::thread a([&] { allowed.listen_after_bind(); }), b([&] { other.listen_after_bind(); });

    auto web = std::make_unique<CurlWebClient>();
    std::vector<std::string> warnings;
    web->onWarning = [&](const std::string& w) { warnings.push_back(w); };
    // A full address is listed, but what it allows is its whole origin: the requests to /here, /ok
    // and /kept below pass although only /remote-settings is named.
    web->allowOnly({base + "/remote-settings", ""});
    auto fetch = [&](const std::string& url, const std::string& method = "GET") {
        WebRequest r;
        r.url = url;
        r.method = method;
        r.body = method == "POST" ? "{}" : "";
        std::optional<WebResponse> out;
        web->send(r, [&](const WebResponse& resp) { out = resp; });
        auto end = Clock_::now() + std::chrono::seconds(10);
        while (!out && Clock_::now() < end) {
            web->deliverCompletions();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // No answer in time becomes an empty response, which fails the checks on body or error
        // text below.
        return out.value_or(WebResponse{});
    };
    EXPECT_EQ(fetch(base + "/here").body, "ok") << "a redirect within the host is followed";
    // Asked twice for the sake of the warning count further down: each request gets its own error,
    // but the host is warned about only once.
    for (int i = 0; i < 2; ++i) {
        WebResponse direct = fetch(elsewhere + "/icon.png");
        EXPECT_NE(direct.error.find("not one of the configured services"), std::string::npos) << direct.error;
    }
    WebResponse away = fetch(base + "/away");
    EXPECT_FALSE(away.ok());
    EXPECT_NE(away.error.find("a redirect to"), std::string::npos) << away.error;
    // HTTP clients customarily follow a 302 after a POST with a GET, which would lose the body.
    // The client reports an error instead, while a 307 obliges it to repeat the method and body.
    WebResponse moved = fetch(base + "/moved", "POST");
    EXPECT_NE(moved.error.find("would re-send the POST as a GET"), std::string::npos) << moved.error;
    EXPECT_EQ(fetch(base + "/kept", "POST").body, "posted") << "307 keeps the POST";
    EXPECT_EQ(otherHits, 0) << "nothing reached the other host";
    // The single POST came through /kept; the one to /moved never got as far as /ok.
    EXPECT_EQ(postsSeen, 1);
    EXPECT_EQ(
        std::count_if(warnings.begin(), warnings.end(),
                      [](auto& w) { return w.find("is not one of the configured services") != std::string::npos; }),
        1)
        << "one warning for the host, however often it is asked for";
    // Scheme and host are lowered and the default port is written out, so different spellings of
    // one origin compare equal. An address that is not of the web has no origin and gives an empty
    // string.
    EXPECT_EQ(WebClient::originOf("HTTP://LocalHost/a?b"), "http://localhost:80");
    EXPECT_EQ(WebClient::originOf("https://127.0.0.1:8443/"), "https://127.0.0.1:8443");
    EXPECT_EQ(WebClient::originOf("file:///etc/hostname"), "");
    web.reset();  // closes its kept-alive connections, so the servers stop at once
    // listen_after_bind() returns only once its server is stopped, so joining first would hang.
    allowed.stop();
    other.stop();
    a.join();
    b.join();
}

// Analytics delivery is at least once: the sandbox keeps an event sent twice
// once and shows that it came twice, rather than hiding the repeat.
TEST_F(Served, TheSandboxShowsAnEventDeliveredTwice) {
    WebRequest post = get("/collect/gameanalytics");
    post.method = "POST";
    post.body = R"({"events": [{"id": "e-1", "name": "Start"}, {"id": "e-2", "name": "End"}]})";
    ASSERT_TRUE(fetch(post).ok());
    // Repeats e-1 alone under the same id; the sandbox matches events by that id.
    post.body = R"({"events": [{"id": "e-1", "name": "Start"}]})";
    ASSERT_TRUE(fetch(post).ok());
    auto events = box.received()["gameanalytics"];
    ASSERT_EQ(events.size(), 2u) << events;
    // The repeat raises a count on the stored event instead of adding a third one. An event that
    // came once has no such field, which is why the default here is 1.
    EXPECT_EQ(events[0].value("deliveries", 1), 2);
    EXPECT_FALSE(events[1].contains("deliveries"));
    std::string page = fetch(get("/")).body;
    EXPECT_NE(page.find("1 of them delivered more than once"), std::string::npos);
    EXPECT_NE(page.find("delivered 2 times"), std::string::npos);
}
