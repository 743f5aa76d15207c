#pragma once
// Web requests: GET and POST over http and https through libcurl's multi
// interface. Nothing here blocks a frame: transfers advance by non-blocking
// steps, and their completions are handed to the callers on the main thread
// at the frame's "network completions" point (NetworkSystem), never inside
// send(). Every request and its outcome are reported to `onTrace`.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace host {

struct Texture;

struct WebRequest {
    std::string url;
    std::string method = "GET";  // GET or POST
    std::string body;            // POST body
    std::string contentType = "application/json";
    double timeoutSeconds = 10;
    size_t maxBytes = 8u << 20;  // a longer body ends the transfer with an error
    int maxRedirects = 3;
};

struct WebResponse {
    std::string url;
    long status = 0;  // HTTP status; 0 when no answer came
    std::string body;
    std::string error;   // empty on a complete transfer
    double seconds = 0;  // time the transfer took
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

using WebCallback = std::function<void(const WebResponse&)>;

class WebClient {
public:
    virtual ~WebClient() = default;
    // Starts a request; `done` runs at a later network-completions point.
    // Returns the request's id (for cancel).
    virtual int send(WebRequest request, WebCallback done) = 0;
    // The callback of a cancelled request is never called.
    virtual void cancel(int id) = 0;
    // Advances the transfers and runs the callbacks of those that ended.
    virtual void deliverCompletions() = 0;
    virtual size_t inFlight() const = 0;
    // Moves the transfers on, waiting up to `maxSeconds` of real time for all
    // of them to end, without running any callback (the next completion point
    // does). For scripted runs, whose simulated frames outrun the network.
    // False when some transfer is still going.
    virtual bool settle(double maxSeconds) {
        (void)maxSeconds;
        return true;
    }

    int getText(const std::string& url, WebCallback done);
    // The body decoded as a picture (PNG, JPEG...); nullptr with the error.
    int getTexture(const std::string& url, std::function<void(std::shared_ptr<Texture>, const WebResponse&)> done);

    // A simulated network failure: while offline every request fails at once
    // with "offline" and sends nothing.
    void setOffline(bool offline) { offline_ = offline; }
    bool offline() const { return offline_; }

    // Every request made ({"event":"request",...}) and its outcome ({"event":"response",...}).
    std::function<void(const nlohmann::json&)> onTrace;
    // The addresses asked for in this run, in order.
    const std::vector<std::string>& requested() const { return requested_; }

    // Only http and https addresses are fetched.
    static bool isFetchableUrl(const std::string& url);
    // "scheme://host:port" of an address (the port always written, the host
    // in lower case); empty when it is not an http(s) address.
    static std::string originOf(const std::string& url);

    // Limits every request, and every redirect, to these origins (see
    // originOf): an address elsewhere fails at once, with one warning per
    // host. Until this is called every origin is allowed.
    void allowOnly(const std::vector<std::string>& urls);
    bool allowed(const std::string& url) const;
    // Where warnings go (a refused host, a refused redirect).
    std::function<void(const std::string&)> onWarning;

protected:
    void traceRequest(int id, const WebRequest& r);
    void traceResponse(int id, const WebResponse& r);
    // Why `url` may not be fetched (empty when it may), warning once per host.
    std::string refusal(const std::string& url);
    bool offline_ = false;
    bool limited_ = false;
    std::set<std::string> allowedOrigins_;
    std::set<std::string> warnedOrigins_;
    std::vector<std::string> requested_;
};

// The real client (libcurl multi; TLS verified; only http and https, also
// across redirects, which it follows itself so that each hop is checked
// against the allowed origins and a POST is never re-sent as a GET).
class CurlWebClient : public WebClient {
public:
    CurlWebClient();
    ~CurlWebClient() override;
    int send(WebRequest request, WebCallback done) override;
    void cancel(int id) override;
    void deliverCompletions() override;
    size_t inFlight() const override { return transfers_.size() + failed_.size(); }
    bool settle(double maxSeconds) override;
    struct Transfer;

private:
    void* multi_ = nullptr;
    int nextId_ = 1;
    std::map<int, std::unique_ptr<Transfer>> transfers_;
    std::vector<std::pair<int, std::pair<WebResponse, WebCallback>>> failed_;  // refused before sending
};

// A double for tests: records each request and answers it with the response
// set for the first matching address fragment (or leaves it pending).
class RecordingWebClient : public WebClient {
public:
    struct Sent {
        int id;
        WebRequest request;
    };
    std::vector<Sent> sent;
    // Answers requests whose address contains `fragment`.
    void answer(std::string fragment, WebResponse response) {
        answers_.emplace_back(std::move(fragment), std::move(response));
    }
    int send(WebRequest request, WebCallback done) override;
    void cancel(int id) override { pending_.erase(id); }
    void deliverCompletions() override;
    size_t inFlight() const override { return pending_.size(); }

private:
    std::vector<std::pair<std::string, WebResponse>> answers_;
    std::map<int, std::pair<WebRequest, WebCallback>> pending_;
    int nextId_ = 1;
};

}  // namespace host
