#include "host/platform/web/FetchWebClient.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>

namespace host {

struct FetchWebClient::Transfer {
    FetchWebClient* client = nullptr;
    int id = 0;
    WebRequest request;
    double started = 0;
    emscripten_fetch_t* fetch = nullptr;
    bool closing = false;  // closed by us: its error callback is no answer
};

namespace {

FetchWebClient::Transfer* transferOf(emscripten_fetch_t* f) {
    return static_cast<FetchWebClient::Transfer*>(f->userData);
}

WebResponse responseOf(FetchWebClient::Transfer& t, emscripten_fetch_t* f) {
    WebResponse r;
    r.url = t.request.url;
    r.status = f->status;
    r.seconds = (emscripten_get_now() - t.started) / 1000.0;
    return r;
}

// The body is checked against the limit once it is in: the browser's
// transfer cannot be cut short safely from its progress callback.
void onSuccess(emscripten_fetch_t* f) {
    FetchWebClient::Transfer* t = transferOf(f);
    WebResponse r = responseOf(*t, f);
    if (f->numBytes > t->request.maxBytes)
        r.error = "the body is longer than " + std::to_string(t->request.maxBytes) + " bytes";
    else
        r.body.assign(f->data, size_t(f->numBytes));
    t->client->finished(t->id, std::move(r));
}

void onError(emscripten_fetch_t* f) {
    FetchWebClient::Transfer* t = transferOf(f);
    if (t->closing) return;  // cancelled or the client went
    WebResponse r = responseOf(*t, f);
    // An HTTP error status is an answer (as with curl); status 0 is no answer
    // at all: refused, blocked by the browser's cross-origin rule, or timed out.
    if (f->status == 0) {
        double limit = t->request.timeoutSeconds;
        r.error = r.seconds >= limit - 0.05 ? "timed out after " + std::to_string(int(limit * 1000)) + " ms"
                                            : "the browser could not reach the server";
    } else if (f->numBytes > t->request.maxBytes) {
        r.error = "the body is longer than " + std::to_string(t->request.maxBytes) + " bytes";
    } else {
        r.body.assign(f->data, size_t(f->numBytes));
    }
    t->client->finished(t->id, std::move(r));
}

}  // namespace

FetchWebClient::~FetchWebClient() {
    for (auto& [id, t] : transfers_) {
        t->closing = true;
        emscripten_fetch_close(t->fetch);
        delete t;
    }
}

int FetchWebClient::send(WebRequest request, WebCallback done) {
    int id = nextId_++;
    traceRequest(id, request);
    callbacks_[id] = std::move(done);
    auto refuse = [&](const std::string& why) {
        WebResponse r;
        r.url = request.url;
        r.error = why;
        ended_.emplace_back(id, std::move(r));
        return id;
    };
    if (request.url.empty()) return refuse("no address configured");
    if (!isFetchableUrl(request.url)) return refuse("only http and https addresses are fetched");
    if (auto why = refusal(request.url); !why.empty()) return refuse(why);
    if (offline_) return refuse("offline");

    auto* t = new Transfer;
    t->client = this;
    t->id = id;
    t->request = std::move(request);
    t->started = emscripten_get_now();
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, t->request.method == "POST" ? "POST" : "GET", sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = unsigned(t->request.timeoutSeconds * 1000);
    attr.userData = t;
    attr.onsuccess = onSuccess;
    attr.onerror = onError;
    const char* headers[] = {"Content-Type", t->request.contentType.c_str(), nullptr};
    if (t->request.method == "POST") {
        attr.requestHeaders = headers;
        attr.requestData = t->request.body.data();
        attr.requestDataSize = t->request.body.size();
    }
    transfers_[id] = t;
    t->fetch = emscripten_fetch(&attr, t->request.url.c_str());
    return id;
}

bool FetchWebClient::close(int id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return false;
    Transfer* t = it->second;
    transfers_.erase(it);
    // Marked first: a close from inside the fetch's own callback only frees it.
    t->closing = true;
    emscripten_fetch_close(t->fetch);
    delete t;
    return true;
}

void FetchWebClient::finished(int id, WebResponse response) {
    if (close(id)) ended_.emplace_back(id, std::move(response));
}

void FetchWebClient::cancel(int id) {
    std::erase_if(ended_, [id](auto& e) { return e.first == id; });
    callbacks_.erase(id);
    close(id);
}

void FetchWebClient::deliverCompletions() {
    std::vector<std::pair<int, WebResponse>> ended;
    ended.swap(ended_);
    // Callbacks run after the bookkeeping, so they may send new requests.
    for (auto& [id, response] : ended) {
        traceResponse(id, response);
        auto cb = callbacks_.find(id);
        if (cb == callbacks_.end()) continue;
        WebCallback done = std::move(cb->second);
        callbacks_.erase(cb);
        if (done) done(response);
    }
}

bool FetchWebClient::settle(double) { return transfers_.empty(); }

}  // namespace host
