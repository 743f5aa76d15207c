#pragma once
// Timed routines: C++20 coroutines owned by a script.
//
//   host::Routine Blink() {
//       co_await host::Seconds(0.2f);      // scaled time
//       co_await host::RealSeconds(3);     // unaffected by the time scale
//       co_await host::NextFrame();
//       co_await host::EndOfFrame();
//       co_await host::Until([&] { return ready; });
//       co_await OtherRoutine();           // runs it, resumes when it ends
//       co_await sceneLoadOperation;       // anything with isDone()
//   }
//
// A started routine runs at once up to its first wait. Waits resume no sooner
// than the next frame (the end-of-frame wait resumes in the same frame).
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace host {

struct Seconds {
    explicit Seconds(float s) : seconds(s) {}
    float seconds;
};
struct RealSeconds {
    explicit RealSeconds(float s) : seconds(s) {}
    float seconds;
};
struct NextFrame {};
struct EndOfFrame {};
// The condition is copied into the routine's frame. A condition that owns
// what it captures (a shared pointer, a string) must be a named variable:
//
//   auto done = [flag] { return *flag; };
//   co_await host::Until(done);
//
// GCC 12 destroys a temporary of a co_await expression twice, so such a
// lambda written inside the co_await releases its captures once too often
// (a use after free); that form does not compile. Lambdas that capture only
// `this`, references or plain values may be written in place.
struct Until {
    template <class F>
    explicit Until(F&& condition) : pred(std::forward<F>(condition)) {
        static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                      "host::Until: name a condition that owns what it captures before the co_await "
                      "(GCC 12 destroys the temporaries of a co_await expression twice)");
    }
    std::function<bool()> pred;
};

struct Wait {
    enum class Kind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until, Child };
    Kind kind = Kind::None;
    double until = 0;            // for Seconds (scaled clock) and RealSeconds (real clock)
    long frame = 0;              // frame in which the wait began
    long endOfFramePass = 0;     // end-of-frame pass in which the wait began
    std::function<bool()> pred;  // for Until
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        Wait wait;
        Handle child;  // a nested routine this one waits for
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(Seconds s);
        std::suspend_always await_transform(RealSeconds s);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(EndOfFrame);
        std::suspend_always await_transform(Until u);
        std::suspend_always await_transform(Routine&& nested);
        template <class Op>
        requires requires(const Op& op) { op->isDone(); }
        std::suspend_always await_transform(Op op) {
            auto done = [op] { return op->isDone(); };
            return await_transform(Until(done));
        }
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return bool(h_); }

private:
    Handle h_;
};

}  // namespace host
