#pragma once
// The desktop's honest local equivalents of the phone's share sheet, toasts
// and local notifications. Nothing leaves the machine: the share sheet is drawn
// in the game and can save a copy into the user's pictures folder; toasts are
// drawn in the game; notifications are kept in the data folder and shown
// through the desktop's notification service (libnotify) when due while the
// game runs.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/core/Ref.h"
#include "host/services/Notifications.h"
#include "host/services/ShareSheet.h"
#include "host/services/Toasts.h"

namespace host {

class Engine;
class Object;

// The user's pictures folder: XDG_PICTURES_DIR from user-dirs.dirs, else ~/Pictures.
std::string picturesFolder();
// Copies `file` into `folder` (made when missing) under its own name, or with
// " (2)", " (3)" ... before the extension when that name is taken. The path
// written, or empty with `error`.
std::string saveCopy(const std::string& file, const std::string& folder, std::string& error);

class DesktopToasts : public Toasts {
public:
    explicit DesktopToasts(Engine& engine) : engine_(engine) {}
    // Hides the toast whose time is over; call once a frame with the real time.
    void update(double realTime);
    Object* shownObject() const;

protected:
    void present(const std::string& text, float seconds) override;

private:
    Engine& engine_;
    Ref<Object> toast_;
    double hideAt_ = 0;
    bool pending_ = false;  // shown this frame: the hide time counts from the next update
    float seconds_ = 0;
};

class DesktopShareSheet : public ShareSheet {
public:
    DesktopShareSheet(Engine& engine, Toasts* toasts) : engine_(engine), toasts_(toasts) {}
    // The folder "Save a copy" writes to (default: picturesFolder()/pretendplay).
    std::string saveFolder;
    Object* sheetObject() const;
    // What the two buttons do.
    void saveCopies();
    void close();

protected:
    void present(const ShareRequest& request) override;

private:
    Engine& engine_;
    Toasts* toasts_;
    Ref<Object> sheet_;
    ShareRequest shown_;
};

class DesktopNotifications : public Notifications {
public:
    // Keeps the schedule in `dataDir`/notifications.json.
    explicit DesktopNotifications(std::string dataDir);
    ~DesktopNotifications() override;
    // Shows the notifications due at `nowEpoch` (seconds since 1970) and forgets them.
    void deliverDue(int64_t nowEpoch);
    // How many are waiting.
    size_t pendingCount() const { return pending_.size(); }
    // The clock the delays count from (seconds since 1970).
    std::function<int64_t()> now;

protected:
    void doInitialize(bool cancelPending) override;
    void doSchedule(const LocalNotification& notification) override;

private:
    struct Pending {
        LocalNotification n;
        int64_t due = 0;
    };
    void load();
    void save();
    bool show(const LocalNotification& n);
    std::string file_;
    std::vector<Pending> pending_;
    bool started_ = false, warned_ = false, saveWarned_ = false;
};

}  // namespace host
