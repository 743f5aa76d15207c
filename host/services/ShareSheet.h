#pragma once
// The system share sheet: a request gets a text, an optional subject and files
// by path, then opens. Listeners hear every request that opens (the trace).
// The desktop's sheet is drawn in the game (host/platform/desktop); the
// recording double only keeps the requests.
#include <functional>
#include <string>
#include <vector>

#include "host/core/Engine.h"

namespace host {

struct ShareRequest {
    std::string text, subject;
    std::vector<std::string> files;
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    void setText(const std::string& text) { pending_.text = text; }
    void setSubject(const std::string& subject) { pending_.subject = subject; }
    void addFile(const std::string& path) { pending_.files.push_back(path); }
    // Shows the request and starts a new, empty one.
    void open();
    int addListener(std::function<void(const ShareRequest&)> fn);

protected:
    virtual void present(const ShareRequest& request) = 0;

private:
    ShareRequest pending_;
    std::vector<std::function<void(const ShareRequest&)>> listeners_;
};

class RecordingShareSheet : public ShareSheet {
public:
    std::vector<ShareRequest> opened;

protected:
    void present(const ShareRequest& request) override { opened.push_back(request); }
};

inline ShareSheet* shareSheet() { return host::engine().service<ShareSheet>(); }

}  // namespace host
