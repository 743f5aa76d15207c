#pragma once
// Toasts: a short message shown over the game for a moment. The desktop draws
// it in the game (host/platform/desktop); the recording double keeps the texts.
// Listeners hear every toast (the trace).
#include <functional>
#include <string>
#include <vector>

#include "host/core/Engine.h"

namespace host {

class Toasts {
public:
    static constexpr float kShortSeconds = 2.5f;
    virtual ~Toasts() = default;
    void show(const std::string& text, float seconds = kShortSeconds);
    int addListener(std::function<void(const std::string& text, float seconds)> fn);

protected:
    virtual void present(const std::string& text, float seconds) = 0;

private:
    std::vector<std::function<void(const std::string&, float)>> listeners_;
};

class RecordingToasts : public Toasts {
public:
    std::vector<std::string> shown;

protected:
    void present(const std::string& text, float) override { shown.push_back(text); }
};

inline Toasts* toasts() { return host::engine().service<Toasts>(); }

}  // namespace host
