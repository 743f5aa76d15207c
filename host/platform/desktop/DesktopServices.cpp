/*
 * Stands in on the desktop for a phone's toasts, share sheet and local notifications, and finds
 * the folder that saved pictures go to. Toasts and the share sheet are built from engine UI
 * objects and held through a reference, so a new one replaces the old. A shared request is kept
 * while its sheet is up, because the save button copies the files later and reports through the
 * toasts. Notifications live in a list mirrored to a JSON file: the constructor loads it,
 * scheduling adds to it, and deliverDue() shows and removes what is due. Both
 * DesktopToasts::update() and deliverDue() must be called repeatedly, since nothing here runs on a
 * timer.
 */
#include "host/platform/desktop/DesktopServices.h"

#ifdef __EMSCRIPTEN__
#include "host/platform/web/WebServices.h"
#else
#include <libnotify/notify.h>
#endif

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "host/core/DurableFile.h"
#include "host/core/Engine.h"
#include "host/render/ImageCodec.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Panels.h"
#include "host/ui/RawImage.h"
#include "host/ui/Text.h"

namespace host {

namespace fs = std::filesystem;

namespace {

using namespace panels;

// An unset variable and an empty one both come back as "", so callers need one test for either.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::shared_ptr<Texture> readPicture(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // Null for a file that cannot be opened makes the share sheet leave out the frame and picture
    // but still appear.
    if (!in) return nullptr;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    return decodeImage(bytes, error);
}

}  // namespace

std::string picturesFolder() {
    std::string home = env("HOME");
    std::string config = env("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty()) config = home + "/.config";
    std::ifstream dirs(config + "/user-dirs.dirs");
    std::string line;
    while (std::getline(dirs, line)) {
        const std::string key = "XDG_PICTURES_DIR=\"";
        // The key ends with the opening quote and is 18 characters long, so a line of exactly 18
        // would pass the back() test with that same quote. Asking for at least 19 rules it out and
        // keeps the length below from wrapping under zero.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // With HOME=/home/u, "$HOME/Bilder" becomes "/home/u/Bilder": substr(5) drops the five
        // characters of "$HOME" and keeps the slash.
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        // A relative or empty value is passed over and the search goes on, so the first absolute
        // path wins.
        if (!value.empty() && value[0] == '/') return value;
    }
    return (home.empty() ? std::string(".") : home) + "/Pictures";
}

std::string saveCopy(const std::string& file, const std::string& folder, std::string& error) {
    std::error_code ec;
    // A failure here is not checked, because the copy below then fails too and reports its own
    // reason.
    fs::create_directories(folder, ec);
    fs::path from(file);
    fs::path to = fs::path(folder) / from.filename();
    // If a.png is taken, "a (2).png" is tried, then "a (3).png". exists() gives false on an error,
    // so the loop ends there and leaves the copy to report it.
    for (int n = 2; fs::exists(to, ec); ++n)
        to = fs::path(folder) / (from.stem().string() + " (" + std::to_string(n) + ")" + from.extension().string());
    // With copy_options::none an existing target is an error, so a file that appears after the
    // loop's check is not overwritten.
    if (!fs::copy_file(from, to, fs::copy_options::none, ec)) {
        error = "cannot copy " + file + " to " + to.string() + ": " + ec.message();
        return "";
    }
    return to.string();
}

// ---------------------------------------------------------------- toasts ---

void DesktopToasts::present(const std::string& text, float seconds) {
    // One toast is up at a time: the old one goes at once, even if its time is not over.
    if (Object* old = toast_.get()) engine_.destroy(old);
    Object* root = overlay(engine_, "Toast", 32001);
    Image* back = panel(engine_, root, "Back", {0, -400}, {1100, 120}, {kInk.r, kInk.g, kInk.b, 0.88f});
    // Taps pass through the toast to what lies beneath.
    back->raycastTarget = false;
    label(engine_, &back->object(), text, {0, 0}, {1040, 110}, 44, kCream, false);
    toast_.reset(root);
    seconds_ = seconds;
    // No clock is at hand here, so update() fixes the hide time when it next runs.
    pending_ = true;
}

void DesktopToasts::update(double realTime) {
    Object* t = toast_.get();
    if (!t) return;
    if (pending_) {
        // A 2 second toast first seen at 10.0 gets 12.0 and is destroyed by the first update at or
        // after that. A slow frame between present() and update() therefore takes nothing from its
        // time.
        hideAt_ = realTime + seconds_;
        pending_ = false;
    } else if (realTime >= hideAt_) {
        engine_.destroy(t);
        toast_.reset(nullptr);
    }
}

Object* DesktopToasts::shownObject() const { return toast_.get(); }

// ----------------------------------------------------------- share sheet ---

Object* DesktopShareSheet::sheetObject() const { return sheet_.get(); }

void DesktopShareSheet::present(const ShareRequest& request) {
    close();
    // Kept as a member because saveCopies() runs from a button, after this call has returned.
    shown_ = request;
    // The backdrop takes every tap, so the room underneath waits.
    Modal m = modal(engine_, "ShareSheet", 32000, 0.6f, {1320, 900});
    Object* root = m.root;
    Object* card = m.card;
    // The first file alone is previewed, while saving goes through the whole list.
    if (!request.files.empty())
        if (auto picture = readPicture(request.files.front())) {
            // The frame shares the picture's centre and is 32 larger both ways, which leaves a 16
            // wide border: (992 - 960) / 2.
            panel(engine_, card, "Frame", {0, 120}, {992, 572}, kInk);
            RawImage* img = rect(engine_, card, "Picture", {0, 120}, {960, 540})->add<RawImage>();
            img->texture = picture;
        }
    if (!request.text.empty()) label(engine_, card, request.text, {0, -220}, {1200, 90}, 36, kInk, false);
    struct ButtonSpec {
        const char* name;
        const char* text;
        float x;
        Color color;
        void (DesktopShareSheet::*action)();
    };
    for (const ButtonSpec& b : {ButtonSpec{"Save", "Save a copy", -270, kMint, &DesktopShareSheet::saveCopies},
                                ButtonSpec{"Close", "Close", 270, kCoral, &DesktopShareSheet::close}}) {
        Image* img = panel(engine_, card, b.name, {b.x, -350}, {460, 130}, b.color);
        // The action is captured by value because b is gone once the loop ends, long before a
        // click.
        img->object().add<Button>()->onClick.addListener([this, action = b.action] { (this->*action)(); });
        label(engine_, &img->object(), b.text, {0, 0}, {440, 120}, 48, kInk, true);
    }
    sheet_.reset(root);
}

void DesktopShareSheet::saveCopies() {
    std::string folder = saveFolder.empty() ? picturesFolder() + "/pretendplay" : saveFolder;
    // Files are handled one by one, so a failure is reported and the rest are still tried.
    for (const auto& file : shown_.files) {
        std::string error;
#ifdef __EMSCRIPTEN__
        // In the browser the copy is a download the browser keeps where the user says.
        if (web::offerDownload(file, error)) {
            engine_.log.info("Share sheet: offered " + fs::path(file).filename().string() + " as a download");
            continue;
        }
        engine_.log.warning("Share sheet: " + error);
        if (toasts_) toasts_->show("The picture could not be saved");
        continue;
#endif
        std::string saved = saveCopy(file, folder, error);
        if (saved.empty()) {
            engine_.log.warning("Share sheet: " + error);
            if (toasts_) toasts_->show("The picture could not be saved");
        } else {
            engine_.log.info("Share sheet: saved " + saved);
            fs::path where(folder);
            // Just the last two folder names are shown: /home/u/Pictures/pretendplay reads
            // "Pictures/pretendplay".
            if (toasts_) toasts_->show("Saved in " + (where.parent_path().filename() / where.filename()).string());
        }
    }
    // The sheet goes away whether or not the files were saved.
    close();
}

void DesktopShareSheet::close() {
    if (Object* s = sheet_.get()) engine_.destroy(s);
    sheet_.reset(nullptr);
}

// --------------------------------------------------------- notifications ---

DesktopNotifications::DesktopNotifications(std::string dataDir) : file_(std::move(dataDir) + "/notifications.json") {
    // Due times are counted from this replaceable clock, while deliverDue() is handed its time, so
    // both must use the same epoch.
    now = [] { return int64_t(std::time(nullptr)); };
    load();
}

DesktopNotifications::~DesktopNotifications() {
#ifndef __EMSCRIPTEN__
    if (started_) notify_uninit();
#endif
}

void DesktopNotifications::load() {
    pending_.clear();
    std::ifstream in(file_);
    if (!in) return;
    // With exceptions turned off, broken JSON gives a discarded value, which fails the array test
    // and leaves the schedule empty.
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_array()) return;
    for (const auto& j : doc) {
        if (!j.is_object()) continue;
        Pending p;
        p.n.title = j.value("title", "");
        p.n.text = j.value("text", "");
        p.n.smallIcon = j.value("smallIcon", "");
        p.n.largeIcon = j.value("largeIcon", "");
        p.n.data = j.value("data", "");
        // An entry without a due time gets 0 and so is shown at the next delivery.
        p.due = j.value("due", int64_t(0));
        pending_.push_back(std::move(p));
    }
}

void DesktopNotifications::save() {
    // Starting from an array makes an empty schedule write as [] and not as null.
    nlohmann::json doc = nlohmann::json::array();
    for (const auto& p : pending_)
        doc.push_back({{"title", p.n.title},
                       {"text", p.n.text},
                       {"due", p.due},
                       {"smallIcon", p.n.smallIcon},
                       {"largeIcon", p.n.largeIcon},
                       {"data", p.n.data}});
    // A crash keeps the last good schedule; a schedule that cannot be kept is said once a run.
    std::string error;
    if (writeFileDurably(file_, doc.dump(1) + "\n", error) || saveWarned_) return;
    saveWarned_ = true;
    if (Engine* e = Engine::current()) e->log.warning("The reminders could not be kept: " + error);
}

void DesktopNotifications::doInitialize(bool cancelPending) {
    if (!cancelPending) return;
    pending_.clear();
    // Written at once, or the cancelled entries would come back with the next load.
    save();
}

void DesktopNotifications::doSchedule(const LocalNotification& n) {
    // The delay becomes an absolute time, so it keeps running across restarts: 60 seconds asked at
    // 1000 is due at 1060, and if the game is closed then, the first delivery after the next start
    // shows it.
    pending_.push_back({n, now() + int64_t(n.delaySeconds)});
    save();
}

bool DesktopNotifications::show(const LocalNotification& n) {
#ifdef __EMSCRIPTEN__
    return web::showNotification(n.title, n.text);
#else
    // The library is started by the first notification, and a failed start is tried again with the
    // next one.
    if (!started_) started_ = notify_init("pretendplay");
    if (!started_) return false;
    // The phone's icon names are resources of the app; on the desktop both are the app's icon.
    NotifyNotification* note = notify_notification_new(n.title.c_str(), n.text.c_str(), "com.pretendplay.house");
    GError* error = nullptr;
    bool ok = notify_notification_show(note, &error);
    if (error) g_error_free(error);
    g_object_unref(G_OBJECT(note));
    return ok;
#endif
}

void DesktopNotifications::deliverDue(int64_t nowEpoch) {
    bool changed = false;
    // The index moves on only past entries that stay, since erasing one shifts the next into its
    // place.
    for (size_t i = 0; i < pending_.size();) {
        // An entry due at 1060 is shown when nowEpoch is 1060, not just after it.
        if (pending_[i].due > nowEpoch) {
            ++i;
            continue;
        }
        if (!show(pending_[i].n) && !warned_) {
            warned_ = true;
            if (Engine* e = Engine::current())
                e->log.warning("The desktop's notification service did not take the notification '" +
                               pending_[i].n.title + "'");
        }
        // Removed even when the service refused it, so a refused notification is not tried again.
        pending_.erase(pending_.begin() + long(i));
        changed = true;
    }
    // One write covers the whole batch.
    if (changed) save();
}

}  // namespace host
