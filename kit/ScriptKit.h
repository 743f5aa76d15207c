#pragma once
// The kit every game script uses for what many of them need alike. It is the
// bottom game library: it uses the host only, and reaches the scripts that
// serve it (in folders above it) through interfaces they register.
//   - failures: `need` (a missing reference is a failure), `catchAll` (the
//     failure goes to the registered FailureReporter), `logFailures` (the
//     failure's message goes to the log) and `entry` (a checked list lookup);
//   - sounds: the registered SoundPlayer (the house's SoundManager), when
//     there is one;
//   - achievements: progress added through the registered AchievementProgress;
//   - poses: a character's two poses (standing, sitting) and the pair of
//     images, one on each pose, that show what it holds or wears;
//   - calls by name: a script reaching another by its class name, through the
//     names in kit/ScriptNames.h.
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/core/Assets.h"
#include "host/core/Component.h"
#include "host/core/Log.h"
#include "host/core/Object.h"
#include "host/core/Ref.h"
#include "host/core/Reflection.h"
#include "kit/ScriptNames.h"

namespace host {
class Image;
}  // namespace host

namespace game {

// ------------------------------------------------------------- services ---

// A service of an upper folder that the kit calls: the script that offers it
// provides it while it is the one instance, and the slot reads as none once
// that script is gone (destroyed) or has withdrawn it.
template <class Service>
class ServiceSlot {
public:
    void provide(host::Component& owner, Service& service) {
        owner_.reset(&owner);
        service_ = &service;
    }
    void withdraw(const host::Component& owner) {
        if (owner_.get() != &owner) return;
        owner_.reset();
        service_ = nullptr;
    }
    Service* get() const { return owner_ ? service_ : nullptr; }

private:
    host::Ref<host::Component> owner_;
    Service* service_ = nullptr;
};

// Where the catch-alls' failures go (GeneralScript).
class FailureReporter {
public:
    virtual ~FailureReporter() = default;
    virtual void SendExceptionEmail(const std::string& exception, const std::string& function) = 0;
};

// The house's sound effects (SoundManager).
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Clip number `index` of the object sounds (see ObjectSound).
    virtual void PlayObjectsSounds(int index) = 0;
    virtual void playClick() = 0;
    virtual void StopSound() = 0;
};

// The achievements' progress (AchievementUpdater).
class AchievementProgress {
public:
    virtual ~AchievementProgress() = default;
    // Adds `points` to the progress of the achievement `name`.
    virtual void Add(const std::string& name, float points) = 0;
};

ServiceSlot<FailureReporter>& failureReporter();
ServiceSlot<SoundPlayer>& soundPlayer();
ServiceSlot<AchievementProgress>& achievementProgress();

// ------------------------------------------------------------- failures ---

// Runs `body`; a failure ends it at the failing step and its message goes to
// `onFailure` ("unknown failure" for one without a message).
template <class Body, class OnFailure>
void catchFailure(Body&& body, OnFailure&& onFailure) {
    try {
        body();
    } catch (const std::exception& e) {
        onFailure(std::string(e.what()));
    } catch (...) {
        onFailure(std::string("unknown failure"));
    }
}

// To the FailureReporter, when one is registered.
void reportFailure(const std::string& message, const std::string& function);

// The catch-all of the shell and the ad layer: a failure is reported with the
// name of the function ("function not set" unless the caller names it).
template <class Body>
void catchAll(Body&& body, const char* function = "function not set") {
    catchFailure(body, [function](const std::string& message) { reportFailure(message, function); });
}

// The catch-all of the room and character handlers: the failure's message
// (after `prefix`) is written to the log at `level`.
void logFailure(const std::string& message, host::LogLevel level, const char* prefix);
template <class Body>
void logFailures(Body&& body, host::LogLevel level = host::LogLevel::Error, const char* prefix = "") {
    catchFailure(body, [level, prefix](const std::string& message) { logFailure(message, level, prefix); });
}

// The target of a reference, or a failure that a catch-all reports (the way a
// missing scene reference ends an operation).
template <class T>
T& need(const host::Ref<T>& ref, const char* what) {
    T* t = ref.get();
    if (!t) throw std::runtime_error(std::string("Object reference not set: ") + what);
    return *t;
}

template <class T>
T& need(T* ptr, const char* what) {
    if (!ptr) throw std::runtime_error(std::string("Object reference not set: ") + what);
    return *ptr;
}

// `list[index]`, or a failure naming the list and the index.
[[noreturn]] void indexOutOfRange(const char* listName, int index);
template <class T>
T& entry(std::vector<T>& list, int index, const char* listName) {
    if (index < 0 || index >= int(list.size())) indexOutOfRange(listName, index);
    return list[size_t(index)];
}
template <class T>
const T& entry(const std::vector<T>& list, int index, const char* listName) {
    if (index < 0 || index >= int(list.size())) indexOutOfRange(listName, index);
    return list[size_t(index)];
}

// --------------------------------------------------------------- sounds ---

// The clips of SoundManager.PlayObjectsSounds the scripts play, by number.
enum class ObjectSound : int {
    TelePhone = 1,
    Pour = 5,
    Flush = 9,
    Curtain = 13,
    Eat = 14,
    Drink = 15,
    Door = 16,
    VacumeCleaner = 20,
    Painting = 23,
    Slice = 24,  // the tissue-out clip, played for a slice of bread too
    TissueOut = 24,
    Horse = 26,
    Toy = 29,
    ToyFrog = 30,
    WaterDropSound = 31,
    UhOh = 44,  // the empty cash machine's "uh-oh"
};

// Each plays nothing without a registered SoundPlayer.
void playObjectSound(ObjectSound sound);
void playClick();
void stopSound();

// --------------------------------------------------------- achievements ---

// Adds `points` to an achievement's progress; nothing without a registered
// AchievementProgress.
void addAchievementProgress(const std::string& name, float points);

// ---------------------------------------------------------- scene parts ---

// Plays the audio source on the active object named `name`; nothing when
// there is no such object or it has no audio source.
void playSoundOf(std::string_view name);
// Switches the Button on `o` on or off; nothing without `o` or its button.
void setButtonEnabled(host::Object* o, bool on);
// Weak references to `objects`, in their order.
std::vector<host::Ref<host::Object>> refsTo(const std::vector<host::Object*>& objects);

// ---------------------------------------------------------------- poses ---

// A character's first child is its standing pose, the second its sitting pose;
// one of them shows.
void setPose(host::Object& character, bool sitting);

// A held or worn thing shows twice, once on each pose (`sit`, `stand`). The
// item's picture goes onto both, and `taken` keeps it. When something shows
// already, the item takes that picture first and `dropOut` runs (so that the
// old thing drops out as a copy of the item).
void takeIntoPoses(host::Image& item, host::Image& sit, host::Image& stand, host::AssetRef<host::Sprite>& taken,
                   const std::function<void()>& dropOut);

// -------------------------------------------------------- calls by name ---

// The script of class `script` on `o`, if it has one.
host::Component* scriptOn(host::Object& o, std::string_view script);
// Calls `call` on the script of its class on `o`; false when `o` has no such script.
bool callScript(host::Object& o, const ScriptCall& call, const host::CallArg& arg = {});
// Calls `call.method` on a script found earlier (of `call.script`'s class).
void callScript(host::Component& script, const ScriptCall& call, const host::CallArg& arg = {});

}  // namespace game
