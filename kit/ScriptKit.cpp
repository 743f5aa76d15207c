/*
 * Connects game scripts with services and objects that may be absent. Calls to sounds,
 * achievements and failure reports go through one slot per service, filled by the script that
 * offers it, and do nothing when the slot reads as none. Scene helpers likewise skip a missing
 * object or component, while the pose helper throws through need, which a catch-all turns into a
 * log line or a report.
 */
#include "kit/ScriptKit.h"

#include "host/audio/AudioSource.h"
#include "host/core/Engine.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"

namespace game {

// ------------------------------------------------------------- services ---

ServiceSlot<FailureReporter>& failureReporter() {
    // Built at the first call, so a script may register or ask at any time; each later call
    // returns the same slot.
    static ServiceSlot<FailureReporter> slot;
    return slot;
}

ServiceSlot<SoundPlayer>& soundPlayer() {
    static ServiceSlot<SoundPlayer> slot;
    return slot;
}

ServiceSlot<AchievementProgress>& achievementProgress() {
    static ServiceSlot<AchievementProgress> slot;
    return slot;
}

// ------------------------------------------------------------- failures ---

void reportFailure(const std::string& message, const std::string& function) {
    // Logged as the guard logs a failure, then handed to the report hook.
    host::engine().log.error(function + ": " + message);
    // The log line above is written first, so a failure is on record even without a reporter.
    if (FailureReporter* r = failureReporter().get()) r->SendExceptionEmail(message, function);
}

// The prefix is joined as a C string, so it may be empty but not null.
void logFailure(const std::string& message, host::LogLevel level, const char* prefix) {
    host::engine().log.write(level, prefix + message);
}

void indexOutOfRange(const char* listName, int index) {
    // List "beds" with index 7 gives "Index was out of range: beds[7]". The exception derives from
    // std::exception, so catchFailure passes this text on.
    throw std::out_of_range(std::string("Index was out of range: ") + listName + "[" + std::to_string(index) + "]");
}

// --------------------------------------------------------------- sounds ---

void playObjectSound(ObjectSound sound) {
    // The service takes plain numbers; Slice and TissueOut both send 24.
    if (SoundPlayer* s = soundPlayer().get()) s->PlayObjectsSounds(static_cast<int>(sound));
}

void playClick() {
    if (SoundPlayer* s = soundPlayer().get()) s->playClick();
}

void stopSound() {
    if (SoundPlayer* s = soundPlayer().get()) s->StopSound();
}

// --------------------------------------------------------- achievements ---

void addAchievementProgress(const std::string& name, float points) {
    if (AchievementProgress* a = achievementProgress().get()) a->Add(name, points);
}

// ---------------------------------------------------------- scene parts ---

void playSoundOf(std::string_view name) {
    if (host::Object* o = host::engine().find(name))
        if (auto* sound = o->get<host::AudioSource>()) sound->play();
}

void setButtonEnabled(host::Object* o, bool on) {
    if (!o) return;
    if (auto* button = o->get<host::Button>()) button->setEnabled(on);
}

std::vector<host::Ref<host::Object>> refsTo(const std::vector<host::Object*>& objects) {
    std::vector<host::Ref<host::Object>> out;
    out.reserve(objects.size());
    // Null entries are kept as empty references, so result and input match index by index.
    for (host::Object* o : objects) out.emplace_back(o);
    return out;
}

// ---------------------------------------------------------------- poses ---

void setPose(host::Object& character, bool sitting) {
    // Throws when a pose is missing, so callers belong inside a catch-all.
    need(character.child(0), "standing pose (first child)").setActive(!sitting);
    need(character.child(1), "sitting pose (second child)").setActive(sitting);
}

void takeIntoPoses(host::Image& item, host::Image& sit, host::Image& stand, host::AssetRef<host::Sprite>& taken,
                   const std::function<void()>& dropOut) {
    // Kept before the item's own sprite is overwritten. With a red hat as the item and a blue one
    // worn, taken is red, the item turns blue for dropOut, and both poses end up red.
    taken = item.sprite;
    if (sit.enabled() || stand.enabled()) {
        // The sitting image decides when both show.
        item.sprite = (sit.enabled() ? sit : stand).sprite;
        dropOut();
    }
    for (host::Image* pose : {&sit, &stand}) {
        pose->sprite = taken;
        pose->setEnabled(true);
    }
}

// -------------------------------------------------------- calls by name ---

host::Component* scriptOn(host::Object& o, std::string_view script) { return o.getByClassName(script); }

// The result tells whether the script was found, not how its method fared.
bool callScript(host::Object& o, const ScriptCall& call, const host::CallArg& arg) {
    host::Component* script = scriptOn(o, call.script);
    if (script) callScript(*script, call, arg);
    return script != nullptr;
}

void callScript(host::Component& script, const ScriptCall& call, const host::CallArg& arg) {
    // The class named in the call is not compared with the script here; the caller must pass a
    // matching one.
    host::callMethod(script, call.method, arg);
}

}  // namespace game
