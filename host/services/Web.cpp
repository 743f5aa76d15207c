/*
 * Fetches text and pictures over HTTP without blocking the caller. The get helpers build a request
 * and hand it to send(), which traces it and returns an id at once; a later deliverCompletions()
 * traces the response and runs the callback. In both clients here callbacks run only from
 * deliverCompletions(), so nothing is answered until it is called, and the curl transfers need it
 * called repeatedly to progress. One client drives libcurl's multi interface and is left out of
 * browser builds; the other keeps requests in memory and answers them from a prepared list.
 */
#include "host/services/Web.h"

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

// A string shorter than n is taken whole, since substr clamps the count, so short and empty
// addresses need no check first.
std::string lowerPrefix(const std::string& s, size_t n) {
    std::string out = s.substr(0, n);
    for (auto& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

#ifndef __EMSCRIPTEN__
// A steady clock, so timeouts and measured durations are unaffected when the system time is
// changed.
double now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
#endif

}  // namespace

bool WebClient::isFetchableUrl(const std::string& url) {
    std::string p = lowerPrefix(url, 8);
    if (p.rfind("http://", 0) != 0 && p.rfind("https://", 0) != 0) return false;
    // Refuses control characters and spaces anywhere in the address, line breaks included. Bytes
    // from 0x80 up pass, because the comparison is unsigned.
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x21 || c == 0x7f) return false;
    return true;
}

void WebClient::traceRequest(int id, const WebRequest& r) {
    // Recorded even when no trace is attached, and also for requests that are refused afterwards.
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
    // The decoding runs inside the completion callback. On failure `done` gets a null texture plus
    // a response that tells why: the original one when the fetch failed, or a copy with `error`
    // filled in when the body could not be decoded. That copy keeps the real status, so a 200 can
    // arrive together with an error.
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
    CURL* easy = nullptr;
    WebRequest request;
    WebCallback done;
    WebResponse response;
    curl_slist* headers = nullptr;
    bool tooLong = false;
    double started = 0;
};

namespace {

size_t onBody(char* data, size_t size, size_t n, void* user) {
    auto* t = static_cast<CurlWebClient::Transfer*>(user);
    size_t bytes = size * n;
    // A body of exactly maxBytes is accepted. With a limit of 100 and 90 bytes held, a chunk of 16
    // would make 106 and ends the transfer. The flag is needed because curl reports the stop only
    // as a write error.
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

// Transfers still under way are dropped without running their callbacks. Each easy handle leaves
// the multi handle before it is cleaned up, and the multi handle goes last.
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
    // A refusal is queued instead of reported here, so the caller has its id before the callback
    // runs, just as with a real transfer.
    auto refuse = [&](const std::string& why) {
        WebResponse r;
        r.url = request.url;
        r.error = why;
        failed_.push_back({id, {r, std::move(done)}});
        return id;
    };
    if (request.url.empty()) return refuse("no address configured");
    if (!isFetchableUrl(request.url)) return refuse("only http and https addresses are fetched");
    if (offline_) return refuse("offline");

    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->done = std::move(done);
    t->response.url = t->request.url;
    t->started = now();
    CURL* e = curl_easy_init();
    t->easy = e;
    // curl keeps pointers into the Transfer (write target, POST body, header list), so it lives on
    // the heap and stays at one address when its unique_ptr moves into the map.
    curl_easy_setopt(e, CURLOPT_URL, t->request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, long(t->request.maxRedirects));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(t->request.timeoutSeconds * 1000));
    // Connecting gets at most 5 seconds of the total: a 30 second timeout gives 5000 ms here, a 2
    // second one gives 2000 ms.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(std::min(t->request.timeoutSeconds, 5.0) * 1000));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Stops early when the server announces too large a size; onBody covers bodies whose length is
    // not known beforehand.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t->request.maxBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_USERAGENT, "pretendplay");
    // Loopback stays on this machine even when the environment names a proxy.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    if (t->request.method == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The explicit size lets a body containing zero bytes be sent whole. curl does not copy
        // the body, which therefore stays in the Transfer.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, long(t->request.body.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->request.body.c_str());
        t->headers = curl_slist_append(t->headers, ("Content-Type: " + t->request.contentType).c_str());
        // An empty Expect header keeps curl from asking for "100-continue" and waiting for the
        // answer before it sends a larger body.
        t->headers = curl_slist_append(t->headers, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    }
    // The id travels in the pointer itself, so a finished handle can be matched to its map entry.
    curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(intptr_t(id)));
    curl_multi_add_handle(multi_, e);
    transfers_[id] = std::move(t);
    return id;
}

// The callback of a cancelled request is not run and no response is traced. An unknown or already
// delivered id does nothing.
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
    // Swapped out first, so a request refused from within one of these callbacks waits for the
    // next call instead of changing the list being walked.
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
        t.response.seconds = now() - t.started;
        // An HTTP error such as 404 still counts as CURLE_OK: `error` stays empty, the body is
        // kept and only the status tells.
        if (t.tooLong || m->data.result == CURLE_FILESIZE_EXCEEDED)
            t.response.error = "the body is longer than " + std::to_string(t.request.maxBytes) + " bytes";
        else if (m->data.result != CURLE_OK)
            t.response.error = curl_easy_strerror(m->data.result);
        // A failed transfer never hands over a partial body.
        if (!t.response.error.empty()) t.response.body.clear();
        // The result in `m` had to be read before this, as removing the handle invalidates the
        // message.
        curl_multi_remove_handle(multi_, t.easy);
        curl_easy_cleanup(t.easy);
        curl_slist_free_all(t.headers);
        t.easy = nullptr;
        t.headers = nullptr;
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

// Drives the transfers until none is running or the time is up, and returns whether all ended. It
// runs no callbacks: finished transfers stay queued in curl for deliverCompletions(). With no
// transfers it returns true at once.
bool CurlWebClient::settle(double maxSeconds) {
    double end = now() + maxSeconds;
    int running = int(transfers_.size());
    while (running > 0) {
        curl_multi_perform(multi_, &running);
        if (running == 0 || now() >= end) break;
        // Waits for network activity, at most 20 ms, so the loop neither spins nor oversleeps the
        // deadline by much.
        curl_multi_poll(multi_, nullptr, 0, 20, nullptr);
    }
    return running == 0;
}

#endif  // __EMSCRIPTEN__

// ------------------------------------------------------------- recording ---

int RecordingWebClient::send(WebRequest request, WebCallback done) {
    int id = nextId_++;
    traceRequest(id, request);
    sent.push_back({id, request});
    pending_[id] = {std::move(request), std::move(done)};
    return id;
}

void RecordingWebClient::deliverCompletions() {
    std::vector<std::pair<int, std::pair<WebRequest, WebCallback>>> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        const WebRequest& r = it->second.first;
        // A valid address that matches no prepared answer stays pending and is tried again on each
        // call, so an answer added later still reaches it.
        bool answerable = offline_ || r.url.empty() || !isFetchableUrl(r.url) ||
                          std::any_of(answers_.begin(), answers_.end(),
                                      [&](auto& a) { return r.url.find(a.first) != std::string::npos; });
        if (answerable) {
            due.emplace_back(it->first, std::move(it->second));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // The due requests have already left pending_, so a callback may send again without disturbing
    // the walk above.
    for (auto& [id, p] : due) {
        WebResponse resp;
        const WebRequest& r = p.first;
        if (offline_)
            resp.error = "offline";
        else if (r.url.empty())
            resp.error = "no address configured";
        else if (!isFetchableUrl(r.url))
            resp.error = "only http and https addresses are fetched";
        else
            for (auto& a : answers_)
                if (r.url.find(a.first) != std::string::npos) {
                    // The first entry whose text occurs anywhere in the address wins, so a more
                    // specific text must come before a general one.
                    resp = a.second;
                    break;
                }
        resp.url = r.url;
        traceResponse(id, resp);
        if (p.second) p.second(resp);
    }
}

}  // namespace host
