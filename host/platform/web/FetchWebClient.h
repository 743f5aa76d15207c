#pragma once
// Web requests in the browser (WebAssembly build): the browser's own HTTP
// stack through Emscripten's fetch, with the desktop client's rules: only
// http and https, the request's time-out and body size limit, completions
// handed over at the frame's network-completions point, never inside send().
// The browser follows redirects itself (up to its own limit) and checks TLS;
// a cross-origin answer is seen only when its server allows the page's origin.
#include <map>
#include <vector>

#include "host/net/Web.h"

namespace host {

class FetchWebClient : public WebClient {
public:
    FetchWebClient() = default;
    ~FetchWebClient() override;
    int send(WebRequest request, WebCallback done) override;
    void cancel(int id) override;
    void deliverCompletions() override;
    size_t inFlight() const override { return transfers_.size() + ended_.size(); }
    // The browser moves transfers on only between frames: nothing to wait for here.
    bool settle(double maxSeconds) override;

    struct Transfer;
    // Called by the fetch callbacks (on the main thread, between frames).
    void finished(int id, WebResponse response);

private:
    // Ends the transfer `id` and frees it; false when there is none.
    bool close(int id);
    int nextId_ = 1;
    std::map<int, Transfer*> transfers_;
    std::vector<std::pair<int, WebResponse>> ended_;
    std::map<int, WebCallback> callbacks_;
};

}  // namespace host
