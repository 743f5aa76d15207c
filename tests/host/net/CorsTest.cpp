// The sandbox answers the web build's cross-origin requests from loopback
// pages, and only from them.
#include <gtest/gtest.h>
#include <httplib.h>

#include "sandbox/Sandbox.h"

namespace {

// Each test gets its own sandbox with an empty configuration, on a free port that start(0)
// returns. The fatal assertion in SetUp keeps the test body from running without a server, and
// client() reads the port only after that.
struct Cors : ::testing::Test {
    sandbox::Sandbox box{nlohmann::json::object()};
    void SetUp() override { ASSERT_GT(box.start(0), 0); }
    httplib::Client client() { return httplib::Client("127.0.0.1", box.port()); }
};

TEST_F(Cors, AnswersNameOnlyLoopbackOriginsAsAllowed) {
    struct Case {
        const char* origin;
        bool allowed;
    };
    // The refused rows each break one part of the rule: 127.0.0.1.example.org begins like a
    // loopback address, so a prefix match would let it in, and the https row has the right host
    // but the wrong scheme.
    for (const Case& c :
         {Case{"http://127.0.0.1:8031", true}, Case{"http://localhost:5000", true}, Case{"http://[::1]:8031", true},
          Case{"http://127.0.0.1", true}, Case{"http://example.org", false},
          Case{"http://127.0.0.1.example.org:80", false}, Case{"https://127.0.0.1:8031", false}, Case{"null", false}}) {
        auto res = client().Get("/remote-settings", {{"Origin", c.origin}});
        ASSERT_TRUE(res) << c.origin;
        EXPECT_EQ(res->status, 200) << c.origin;
        // A missing header reads as an empty string. A foreign origin still gets its 200; only the
        // header is withheld, and the browser acts on that.
        EXPECT_EQ(res->get_header_value("Access-Control-Allow-Origin"), c.allowed ? c.origin : "") << c.origin;
    }
}

TEST_F(Cors, APreflightOfAJsonPostIsAnsweredForLoopback) {
    auto res = client().Options("/collect/engine", {{"Origin", "http://127.0.0.1:8031"},
                                                    {"Access-Control-Request-Method", "POST"},
                                                    {"Access-Control-Request-Headers", "content-type"}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 204);
    EXPECT_EQ(res->get_header_value("Access-Control-Allow-Origin"), "http://127.0.0.1:8031");
    // Searched rather than compared, since the header may list more methods than POST.
    EXPECT_NE(res->get_header_value("Access-Control-Allow-Methods").find("POST"), std::string::npos);
    EXPECT_EQ(res->get_header_value("Access-Control-Allow-Headers"), "Content-Type");

    auto other = client().Options("/collect/engine", {{"Origin", "http://example.org"}});
    ASSERT_TRUE(other);
    EXPECT_EQ(other->get_header_value("Access-Control-Allow-Origin"), "");
    EXPECT_EQ(other->get_header_value("Access-Control-Allow-Methods"), "");
}

}  // namespace
