#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "platform/engine/Coro.h"

namespace swish {

// A timed routine: a coroutine the engine resumes after each wait.
//   Routine Blink() { while (true) { co_await WaitSeconds(0.5f); ... } }
//   StartRoutine(Blink());
// Awaitables: WaitSeconds (game time), WaitRealtime, WaitNextFrame,
// WaitEndOfFrame, WaitUntil(pred), a RoutineHandle (waits for that routine),
// and the web client's requests.
// A routine runs at once up to its first wait; every wait but
// WaitEndOfFrame lasts at least until the next frame. Trap: a lambda
// coroutine must not capture (the captures die with the lambda object while
// the routine still runs); pass what it needs as parameters, or use a member
// function. Second trap: a predicate that owns state (a captured shared_ptr)
// must be a named local, not a temporary inside the co_await: GCC 12 frees
// such temporaries once too often when the routine is torn down while it
// waits (with its object or the engine).
class Routine {
public:
    struct promise_type;
    using handle_type = coro::coroutine_handle<promise_type>;

    // What the routine is waiting for; the scheduler polls it once per frame
    // at the point of the frame the wait belongs to.
    struct Wait {
        enum class Kind { None, NextFrame, EndOfFrame, GameTime, RealTime, Until, Routine, External };
        Kind kind = Kind::None;
        double until = 0;                 // GameTime/RealTime: clock value to reach
        std::function<bool()> predicate;  // Until/Routine/External: true when done
        uint64_t routine = 0;             // Routine: the id waited for
    };

    struct promise_type {
        Wait wait;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(handle_type h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { if (h_) h_.destroy(); h_ = o.h_; o.h_ = {}; }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { if (h_) h_.destroy(); }
    handle_type release() { auto h = h_; h_ = {}; return h; }
    handle_type handle() const { return h_; }

private:
    handle_type h_;
};

// Identifies a started routine; awaiting it waits until it has finished.
struct RoutineHandle {
    uint64_t id = 0;
    bool valid() const { return id != 0; }
    bool Done() const;  // finished, stopped or never started
    bool await_ready() const { return Done(); }
    template <class P>
    void await_suspend(coro::coroutine_handle<P> h) const {
        uint64_t me = id;
        h.promise().wait = {Routine::Wait::Kind::Routine, 0, [me] { return RoutineHandle{me}.Done(); }, me};
    }
    void await_resume() const {}
};

namespace detail {
struct WaitAwaiter {
    Routine::Wait wait;
    bool ready = false;
    bool await_ready() const { return ready; }
    template <class P>
    void await_suspend(coro::coroutine_handle<P> h) { h.promise().wait = std::move(wait); }
    void await_resume() const {}
};
}  // namespace detail

// Seconds of game time (scaled; stops while the time scale is 0).
detail::WaitAwaiter WaitSeconds(float seconds);
// Seconds of real time (runs on while paused).
detail::WaitAwaiter WaitRealtime(float seconds);
detail::WaitAwaiter WaitNextFrame();
detail::WaitAwaiter WaitEndOfFrame();
// Checked once per frame after Update.
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);
// For asynchronous operations (web requests): resumes once done() is true.
detail::WaitAwaiter WaitExternal(std::function<bool()> done);

}  // namespace swish
