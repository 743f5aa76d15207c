/*
 * Fetches web addresses without blocking and hands each outcome to a callback. Both clients share
 * the address rules and tracing of the base class: a request is traced, checked, held under its
 * id, and answered in deliverCompletions, where its callback runs. The libcurl client keeps one
 * multi handle that moves when deliverCompletions or settle is called, so a request makes no
 * progress between those calls. The recording client keeps requests in a map and answers them from
 * prepared responses, with no network at all.
 */
#include "host/net/Web.h"

#ifndef __EMSCRIPTEN__  // the browser build fetches through host/platform/web/FetchWebClient
#include <curl/curl.h>
#endif

#include <algorithm>
#include <cctype>
#include <chrono>

#include "host/core/Assets.h"
#include "host/render/ImageCodec.h"

namespace host {

namespace {

std::string lowerPrefix(const std::string& s, size_t n) {
    std::string out = s.substr(0, n);
    // tolower is undefined for negative values, so bytes above 0x7f are cast to unsigned first.
    for (auto& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

#ifndef __EMSCRIPTEN__
double now() {
    using namespace std::chrono;
    // The steady clock keeps durations and deadlines right when the system time is changed.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
#endif

}  // namespace

bool WebClient::isFetchableUrl(const std::string& url) {
    std::string p = lowerPrefix(url, 8);
    if (p.rfind("http://", 0) != 0 && p.rfind("https://", 0) != 0) return false;
    // Spaces, control characters and DEL are refused anywhere in the address; bytes above 0x7f
    // pass, because the cast makes them large rather than negative.
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x21 || c == 0x7f) return false;
    return true;
}

std::string WebClient::originOf(const std::string& url) {
    if (!isFetchableUrl(url)) return "";
    const bool https = lowerPrefix(url, 8) == "https://";
    const size_t start = https ? 8 : 7;
    // With no path, query or fragment the search gives npos, and substr cuts the oversized length
    // at the end of the string.
    std::string authority = url.substr(start, url.find_first_of("/?#", start) - start);
    if (auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);  // user:password@
    std::string host, port;
    // An IPv6 host has colons of its own, so the port is looked for only after the closing
    // bracket, which stays part of the host.
    if (!authority.empty() && authority[0] == '[') {  // [IPv6]:port
        auto close = authority.find(']');
        if (close == std::string::npos) return "";
        host = authority.substr(0, close + 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') return "";
            port = authority.substr(close + 2);
        }
    } else {
        auto colon = authority.find(':');
        host = authority.substr(0, colon);
        if (colon != std::string::npos) port = authority.substr(colon + 1);
    }
    if (host.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return "";
    if (port.empty()) port = https ? "443" : "80";
    // The min keeps the last digit when the port is all zeros: "000" becomes "0", not an empty
    // string.
    port.erase(0, std::min(port.find_first_not_of('0'), port.size() - 1));  // "0080" is port 80
    for (auto& c : host) c = char(std::tolower(static_cast<unsigned char>(c)));
    return (https ? "https://" : "http://") + host + ":" + port;
}

void WebClient::allowOnly(const std::vector<std::string>& urls) {
    // An empty list therefore blocks everything, rather than lifting the limit.
    limited_ = true;
    allowedOrigins_.clear();
    for (const auto& u : urls)
        if (auto o = originOf(u); !o.empty()) allowedOrigins_.insert(o);
}

// An address without a valid origin gives "", which allowOnly never stores, so it is refused once
// a limit is set.
bool WebClient::allowed(const std::string& url) const { return !limited_ || allowedOrigins_.count(originOf(url)) > 0; }

std::string WebClient::refusal(const std::string& url) {
    if (allowed(url)) return "";
    std::string origin = originOf(url);
    // insert reports true only for an origin not seen before, which holds the warning to one per
    // origin. Addresses with no origin share the empty entry, and so one warning.
    if (warnedOrigins_.insert(origin).second && onWarning)
        onWarning("web: " + (origin.empty() ? url.substr(0, 80) : origin) +
                  " is not one of the configured services: nothing is sent there");
    return "not one of the configured services";
}

void WebClient::traceRequest(int id, const WebRequest& r) {
    // Recorded before send checks the address, so refused and offline requests are listed too;
    // redirect hops are not.
    requested_.push_back(r.url);
    if (onTrace)
        onTrace({{"event", "request"}, {"id", id}, {"method", r.method}, {"url", r.url}, {"bytes", r.body.size()}});
}

void WebClient::traceResponse(int id, const WebResponse& r) {
    if (!onTrace) return;
    nlohmann::json j = {{"event", "response"},    {"id", id},
                        {"url", r.url},           {"status", r.status},
                        {"bytes", r.body.size()}, {"ms", std::lround(r.seconds * 1000)}};
    if (!r.error.empty()) j["error"] = r.error;
    onTrace(j);
}

int WebClient::getText(const std::string& url, WebCallback done) {
    WebRequest r;
    r.url = url;
    return send(std::move(r), std::move(done));
}

int WebClient::getTexture(const std::string& url,
                          std::function<void(std::shared_ptr<Texture>, const WebResponse&)> done) {
    WebRequest r;
    r.url = url;
    // Three outcomes reach the caller: a failed request passes its response on unchanged, so a 404
    // has a null texture and an empty error but a status to look at; an undecodable body gets an
    // error although its status is 2xx; a picture comes with the plain response.
    return send(std::move(r), [done = std::move(done)](const WebResponse& resp) {
        if (!resp.ok()) return done(nullptr, resp);
        std::string error;
        auto bytes = std::span(reinterpret_cast<const unsigned char*>(resp.body.data()), resp.body.size());
        auto texture = decodeImage(bytes, error);
        if (!texture) {
            WebResponse bad = resp;
            bad.error = "not a picture: " + error;
            return done(nullptr, bad);
        }
        done(texture, resp);
    });
}

// ------------------------------------------------------------------ curl ---
#ifndef __EMSCRIPTEN__

struct CurlWebClient::Transfer {
    // A Transfer has no destructor, so whoever drops one must first take the easy handle out of
    // the multi handle, then free it and the header list.
    CURL* easy = nullptr;
    WebRequest request;
    WebCallback done;
    WebResponse response;
    curl_slist* headers = nullptr;
    bool tooLong = false;
    double started = 0;
    int redirects = 0;  // hops followed so far
};

namespace {

// libcurl calls this for each piece of body. Returning anything but the byte count aborts the
// transfer, and tooLong records why. With maxBytes 10 and 8 bytes held, a piece of 4 is refused,
// while a piece of 2 just fits.
size_t onBody(char* data, size_t size, size_t n, void* user) {
    auto* t = static_cast<CurlWebClient::Transfer*>(user);
    size_t bytes = size * n;
    if (t->response.body.size() + bytes > t->request.maxBytes) {
        t->tooLong = true;
        return 0;  // ends the transfer
    }
    t->response.body.append(data, bytes);
    return bytes;
}

}  // namespace

CurlWebClient::CurlWebClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
}

// Requests still waiting are dropped without their callbacks. The easy handles go before the multi
// handle that they are attached to.
CurlWebClient::~CurlWebClient() {
    for (auto& [id, t] : transfers_) {
        curl_multi_remove_handle(multi_, t->easy);
        curl_easy_cleanup(t->easy);
        curl_slist_free_all(t->headers);
    }
    curl_multi_cleanup(multi_);
}

int CurlWebClient::send(WebRequest request, WebCallback done) {
    int id = nextId_++;
    traceRequest(id, request);
    // Parks the failure for the next deliverCompletions, so that even a refused request gets an id
    // and its callback never runs inside send. It reads request and moves done, so it must be used
    // before both are moved into the Transfer.
    auto refuse = [&](const std::string& why) {
        WebResponse r;
        r.url = request.url;
        r.error = why;
        failed_.push_back({id, {r, std::move(done)}});
        return id;
    };
    if (request.url.empty()) return refuse("no address configured");
    if (!isFetchableUrl(request.url)) return refuse("only http and https addresses are fetched");
    if (auto why = refusal(request.url); !why.empty()) return refuse(why);
    if (offline_) return refuse("offline");

    // libcurl is given raw pointers to this object and to its body text. The heap allocation keeps
    // them valid when the owning pointer moves into the map.
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->done = std::move(done);
    // Stays the address first asked for, even after redirects.
    t->response.url = t->request.url;
    t->started = now();
    CURL* e = curl_easy_init();
    t->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, t->request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Redirects are followed in deliverCompletions, one checked hop at a time.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(t->request.timeoutSeconds * 1000));
    // Connecting may take 5 seconds at most, or less when the whole timeout is shorter: a timeout
    // of 10 gives 10000 and 5000 ms, one of 2 gives 2000 for both.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(std::min(t->request.timeoutSeconds, 5.0) * 1000));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Stops a transfer early when the server announces too large a size; onBody covers bodies
    // whose length is not announced.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t->request.maxBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_USERAGENT, "pretendplay");
    // Loopback stays on this machine even when the environment names a proxy.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    if (t->request.method == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes. POSTFIELDS does not copy, so the
        // body must stay unchanged until the transfer ends.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, long(t->request.body.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->request.body.c_str());
        t->headers = curl_slist_append(t->headers, ("Content-Type: " + t->request.contentType).c_str());
        // A header name with nothing after the colon removes that header, so libcurl does not wait
        // for a "100 Continue" before sending a larger body.
        t->headers = curl_slist_append(t->headers, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    }
    // The handle carries the id, by which deliverCompletions finds the Transfer again.
    curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(intptr_t(id)));
    curl_multi_add_handle(multi_, e);
    transfers_[id] = std::move(t);
    return id;
}

// The request may be parked as refused or be under way, so both places are searched; an unknown or
// finished id does nothing.
void CurlWebClient::cancel(int id) {
    std::erase_if(failed_, [id](auto& f) { return f.first == id; });
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    curl_multi_remove_handle(multi_, it->second->easy);
    curl_easy_cleanup(it->second->easy);
    curl_slist_free_all(it->second->headers);
    transfers_.erase(it);
}

void CurlWebClient::deliverCompletions() {
    std::vector<std::pair<int, std::pair<WebResponse, WebCallback>>> refused;
    // Swapped out first, because a callback may call send and have that refused as well; the new
    // failure then waits for the next call instead of growing the list being walked.
    refused.swap(failed_);
    for (auto& [id, f] : refused) {
        traceResponse(id, f.first);
        if (f.second) f.second(f.first);
    }
    if (transfers_.empty()) return;

    int running = 0;
    curl_multi_perform(multi_, &running);
    std::vector<std::unique_ptr<Transfer>> ended;
    std::vector<int> endedIds;
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        void* priv = nullptr;
        curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &priv);
        int id = int(intptr_t(priv));
        auto it = transfers_.find(id);
        if (it == transfers_.end()) continue;
        Transfer& t = *it->second;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.response.status);
        // Counted from send, so the time includes every redirect hop.
        t.response.seconds = now() - t.started;
        char* location = nullptr;
        // With FOLLOWLOCATION off, libcurl gives the absolute address it would have gone to, or
        // null. A 3xx answer without one, such as a usual 304, is delivered as an ordinary
        // response. The string belongs to the handle, hence the copy below.
        curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location);
        if (m->data.result == CURLE_OK && !t.tooLong && t.response.status >= 300 && t.response.status < 400 &&
            location) {
            std::string next = location;
            long code = t.response.status;
            // With the default of 3, three hops are followed and a fourth redirect is an error.
            if (t.redirects >= t.request.maxRedirects)
                t.response.error = "more than " + std::to_string(t.request.maxRedirects) + " redirects";
            else if (!isFetchableUrl(next))
                t.response.error = "a redirect to an address that is not http or https";
            else if (t.request.method == "POST" && code != 307 && code != 308)
                t.response.error = "a redirect (" + std::to_string(code) + ") would re-send the POST as a GET";
            else if (auto why = refusal(next); !why.empty())
                t.response.error = "a redirect to " + originOf(next) + ", " + why;
            else {
                // The next hop, on the same handle: same method, body and limits.
                ++t.redirects;
                // A finished handle starts again only after being removed from the multi handle
                // and added anew.
                curl_multi_remove_handle(multi_, t.easy);
                curl_easy_setopt(t.easy, CURLOPT_URL, next.c_str());  // curl keeps a copy
                // The redirect's own page must neither reach the caller nor count towards
                // maxBytes.
                t.response.body.clear();
                curl_multi_add_handle(multi_, t.easy);
                // The entry stays in transfers_ under the same id, so cancel still works between
                // hops.
                continue;
            }
            if (onWarning) onWarning("web: " + t.request.url + ": " + t.response.error);
            t.response.body.clear();
        }
        // Tested before the general case, since an abort by onBody would otherwise be reported as
        // a plain write error.
        if (t.tooLong || m->data.result == CURLE_FILESIZE_EXCEEDED)
            t.response.error = "the body is longer than " + std::to_string(t.request.maxBytes) + " bytes";
        else if (m->data.result != CURLE_OK)
            t.response.error = curl_easy_strerror(m->data.result);
        // A failed transfer never hands over a partial body, though its status may still be 200;
        // that is why ok() looks at the error too.
        if (!t.response.error.empty()) t.response.body.clear();
        curl_multi_remove_handle(multi_, t.easy);
        curl_easy_cleanup(t.easy);
        curl_slist_free_all(t.headers);
        t.easy = nullptr;
        t.headers = nullptr;
        // Only the pointer moves, so the Transfer outlives its map entry until its callback has
        // run.
        ended.push_back(std::move(it->second));
        endedIds.push_back(id);
        transfers_.erase(it);
    }
    // Callbacks run after the bookkeeping, so they may send new requests.
    for (size_t i = 0; i < ended.size(); ++i) {
        traceResponse(endedIds[i], ended[i]->response);
        if (ended[i]->done) ended[i]->done(ended[i]->response);
    }
}

// Ended transfers stay in transfers_ and their messages stay queued in the multi handle, for
// deliverCompletions to read. Refused requests are not waited for, as they need no network.
bool CurlWebClient::settle(double maxSeconds) {
    double end = now() + maxSeconds;
    int running = int(transfers_.size());
    while (running > 0) {
        curl_multi_perform(multi_, &running);
        if (running == 0 || now() >= end) break;
        // Sleeps until there is network activity, but at most 20 ms, so the deadline is checked
        // regularly.
        curl_multi_poll(multi_, nullptr, 0, 20, nullptr);
    }
    return running == 0;
}

#endif  // __EMSCRIPTEN__

// ------------------------------------------------------------- recording ---

int RecordingWebClient::send(WebRequest request, WebCallback done) {
    int id = nextId_++;
    traceRequest(id, request);
    // The copy must be made before the next line moves the request away.
    sent.push_back({id, request});
    pending_[id] = {std::move(request), std::move(done)};
    return id;
}

void RecordingWebClient::deliverCompletions() {
    // Due requests leave pending_ before any callback runs, so callbacks may send again. The map
    // is ordered by id, so answers come in the order of sending.
    std::vector<std::pair<int, std::pair<WebRequest, WebCallback>>> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        const WebRequest& r = it->second.first;
        // Uses allowed, not refusal, because this pass only selects; the warning is given once,
        // when the answer is made.
        bool answerable = offline_ || r.url.empty() || !isFetchableUrl(r.url) || !allowed(r.url) ||
                          std::any_of(answers_.begin(), answers_.end(),
                                      [&](auto& a) { return r.url.find(a.first) != std::string::npos; });
        if (answerable) {
            due.emplace_back(it->first, std::move(it->second));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [id, p] : due) {
        WebResponse resp;
        const WebRequest& r = p.first;
        if (offline_)
            resp.error = "offline";
        else if (r.url.empty())
            resp.error = "no address configured";
        else if (!isFetchableUrl(r.url))
            resp.error = "only http and https addresses are fetched";
        else if (auto why = refusal(r.url); !why.empty())
            resp.error = why;
        else
            for (auto& a : answers_)
                if (r.url.find(a.first) != std::string::npos) {
                    // Copied, so one prepared answer serves any number of requests. The first
                    // match in the order of the answer calls wins: "/ads" set before "/ads/video"
                    // answers both.
                    resp = a.second;
                    break;
                }
        resp.url = r.url;
        traceResponse(id, resp);
        if (p.second) p.second(resp);
    }
}

}  // namespace host
