/*
 * Runs a controller's states as a chain of clips on one ClipPlayer. Calls that change anything go
 * through bind(), which resets the parameter values and enters the default state whenever
 * `controller` differs from bound_, so the asset can be swapped while running. advance() picks a
 * transition with ready(), restarts the player through enter() and then moves it on; the player in
 * turn writes the properties and calls the events.
 */
#include "host/anim/Animator.h"

#include <algorithm>

#include "host/core/Engine.h"

namespace host {

void Animator::describe(ClassInfo<Animator>& c) {
    c.field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .method("SetTrigger", &Animator::setTrigger)
        .method("ResetTrigger", &Animator::resetTrigger)
        .method("Play", ArgKind::String,
                [](Animator& a, const CallArg& arg) {
                    a.play(arg.value.is_string() ? arg.value.get<std::string>() : std::string());
                })
        .method("Rebind", &Animator::rebind);
}

// With an unchanged controller this keeps the values, state and clip time. startValues_ is not
// emptied for a new controller, and a target already in it is skipped, so the first value noted
// for a property stays the one rebind() restores. The controller needs at least one state, since
// enter() indexes the list.
bool Animator::bind() {
    if (!controller) return false;
    if (bound_ == controller) return state_ >= 0;
    bound_ = controller;
    values_.clear();
    for (auto& p : bound_->parameters) values_.push_back(p.defaultValue);
    for (auto& s : bound_->states) {
        if (!s.clip) continue;
        for (auto& track : s.clip->tracks) {
            auto known = std::find_if(startValues_.begin(), startValues_.end(),
                                      [&](auto& e) { return e.first == track.target; });
            if (known != startValues_.end()) continue;
            if (auto v = readAnimProperty(object(), track.target)) startValues_.emplace_back(track.target, *v);
        }
    }
    enter(std::clamp(bound_->defaultState, 0, int(bound_->states.size()) - 1));
    return true;
}

// Entering the current state again also restarts its clip. The object is not written until the
// player next advances.
void Animator::enter(int state) {
    state_ = state;
    player_.start(bound_->states[size_t(state)].clip);
}

// Until bind() has seen this controller, the getters answer with its defaults and leave the
// animator unbound. `param` must come from parameter(), which has checked `controller`.
int Animator::value(int param) const {
    if (bound_ == controller && size_t(param) < values_.size()) return values_[size_t(param)];
    return controller->parameters[size_t(param)].defaultValue;
}

int Animator::parameter(const std::string& name, Ctl::ParamType type, const char* op) const {
    if (!controller) {
        engine().log.warning("Animator on '" + object().path() + "' has no controller (" + op + " " + name + ")");
        return -1;
    }
    int i = controller->findParameter(name);
    if (i < 0 || controller->parameters[size_t(i)].type != type) {
        engine().log.warning("Animator on '" + object().path() + "': " + op + ": " +
                             (i < 0 ? "no parameter '" : "wrong type of parameter '") + name + "'");
        return -1;
    }
    return i;
}

void Animator::setTrigger(const std::string& name) {
    int i = parameter(name, Ctl::ParamType::Trigger, "SetTrigger");
    // The write has to follow bind(), which sets every value to its default when the controller is
    // new.
    if (i >= 0 && bind()) values_[size_t(i)] = 1;
}

void Animator::resetTrigger(const std::string& name) {
    int i = parameter(name, Ctl::ParamType::Trigger, "ResetTrigger");
    if (i >= 0 && bind()) values_[size_t(i)] = 0;
}

void Animator::setInteger(const std::string& name, int v) {
    int i = parameter(name, Ctl::ParamType::Int, "SetInteger");
    if (i >= 0 && bind()) values_[size_t(i)] = v;
}

int Animator::getInteger(const std::string& name) const {
    int i = parameter(name, Ctl::ParamType::Int, "GetInteger");
    return i >= 0 ? value(i) : 0;
}

void Animator::setBool(const std::string& name, bool v) {
    int i = parameter(name, Ctl::ParamType::Bool, "SetBool");
    if (i >= 0 && bind()) values_[size_t(i)] = v ? 1 : 0;
}

bool Animator::getBool(const std::string& name) const {
    int i = parameter(name, Ctl::ParamType::Bool, "GetBool");
    return i >= 0 && value(i) != 0;
}

bool Animator::play(const std::string& stateName) {
    if (!bind()) {
        engine().log.warning("Animator on '" + object().path() + "' has no controller to play '" + stateName + "'");
        return false;
    }
    int s = bound_->findState(stateName);
    if (s < 0) {
        engine().log.warning("Animator on '" + object().path() + "' has no state '" + stateName + "'");
        return false;
    }
    enter(s);
    return true;
}

void Animator::rebind() {
    if (!bind()) return;
    for (auto& [target, v] : startValues_) writeAnimProperty(object(), target, v);
    for (size_t i = 0; i < values_.size(); ++i) values_[i] = bound_->parameters[i].defaultValue;
    enter(std::clamp(bound_->defaultState, 0, int(bound_->states.size()) - 1));
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    if (!bound_ || state_ < 0 || bound_ != controller) return none;
    return bound_->states[size_t(state_)].name;
}

void Animator::onEnable() {
    joinAnimSystem();
    bind();
}

bool Animator::ready(const Ctl::Transition& t) const {
    if (t.trigger >= 0 && values_[size_t(t.trigger)] == 0) return false;
    for (auto& c : t.conditions) {
        int v = values_[size_t(c.param)];
        bool ok = false;
        switch (c.compare) {
            case Ctl::Compare::Equals: ok = v == c.value; break;
            case Ctl::Compare::NotEquals: ok = v != c.value; break;
            case Ctl::Compare::Greater: ok = v > c.value; break;
            case Ctl::Compare::Less: ok = v < c.value; break;
        }
        if (!ok) return false;
    }
    return !t.hasExitTime || player_.normalizedTime() >= t.exitTime;
}

void Animator::advance(float dt) {
    if (!bind()) return;
    const Ctl& ctl = *bound_;
    const Ctl::Transition* take = nullptr;
    for (auto& t : ctl.transitions)
        if (t.from < 0 && t.to != state_ && ready(t)) {
            take = &t;
            break;
        }
    if (!take)
        for (auto& t : ctl.transitions)
            if (t.from == state_ && ready(t)) {
                take = &t;
                break;
            }
    if (take) {
        // Only the trigger of the transition taken is used up; other set triggers stay for later
        // frames.
        if (take->trigger >= 0) values_[size_t(take->trigger)] = 0;
        enter(take->to);
    }
    // A frame of 0.02 s with speed 2 and state speed 1.5 plays 0.06 s of the clip. A negative
    // `speed` counts as 0, so the clip stands still.
    double step = double(dt) * double(std::max(0.0f, speed)) * double(ctl.states[size_t(state_)].speed);
    player_.advance(*this, step);
}

}  // namespace host
