#pragma once
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

/// What a suspended routine waits for.
enum class RoutineWait {
    Ready,       // run at the next chance (just started, or a nested routine ended)
    Frame,       // the next frame's routine phase
    ScaledTime,  // scaled time reaches `until`
    RealTime,    // unscaled time reaches `until`
    Condition,   // `condition` returns true
    FixedStep,   // after the next physics step
    EndOfFrame,  // after this frame's render
    Child,       // a nested routine finishes
};

class Routine;

struct RoutinePromise {
    RoutineWait wait = RoutineWait::Ready;
    int frame = 0;     // frame count when it suspended
    double until = 0;  // seconds, for the timed waits
    std::function<bool()> condition;
    std::coroutine_handle<RoutinePromise> child;
    std::coroutine_handle<RoutinePromise> parent;
    std::exception_ptr error;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
};

/// A C++20 coroutine run by the engine on behalf of a component
/// (Component::StartRoutine). Awaiting another Routine runs it nested.
class Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = std::coroutine_handle<RoutinePromise>;

    Routine() = default;
    explicit Routine(Handle h) : mHandle(h) {}
    Routine(Routine&& o) noexcept : mHandle(std::exchange(o.mHandle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            mHandle = std::exchange(o.mHandle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    /// Hands the frame over (to the runner or an awaiting parent).
    Handle Release() { return std::exchange(mHandle, {}); }
    bool valid() const { return bool(mHandle); }

    // Awaiting a routine from another routine runs it as a child.
    bool await_ready() const noexcept { return !mHandle; }
    void await_suspend(Handle parent) noexcept {
        Handle child = Release();
        child.promise().parent = parent;
        child.promise().wait = RoutineWait::Ready;
        parent.promise().child = child;
        parent.promise().wait = RoutineWait::Child;
    }
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (mHandle) mHandle.destroy();
        mHandle = {};
    }
    Handle mHandle;
};

inline Routine RoutinePromise::get_return_object() {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

/// Identifies a started routine for StopRoutine; 0 is none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// Shared awaiter: records the wait in the promise; the runner resumes it.
struct RoutineAwaiter {
    explicit RoutineAwaiter(RoutineWait w, double s = 0, std::function<bool()> c = {})
        : wait(w), seconds(s), condition(std::move(c)) {}

    RoutineWait wait;
    double seconds;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h);
    void await_resume() const noexcept {}
};

/// The next frame.
inline RoutineAwaiter NextFrame() {
    return RoutineAwaiter{RoutineWait::Frame};
}
/// Seconds of scaled time: pausing (time scale 0) freezes the wait.
inline RoutineAwaiter WaitSeconds(float seconds) {
    return RoutineAwaiter{RoutineWait::ScaledTime, seconds};
}
/// Seconds of unscaled time: runs on while the game is paused.
inline RoutineAwaiter WaitRealSeconds(float seconds) {
    return RoutineAwaiter{RoutineWait::RealTime, seconds};
}
/// Checked once per frame, from the next frame on.
inline RoutineAwaiter WaitUntil(std::function<bool()> condition) {
    return RoutineAwaiter{RoutineWait::Condition, 0, std::move(condition)};
}
inline RoutineAwaiter WaitWhile(std::function<bool()> condition) {
    return RoutineAwaiter{RoutineWait::Condition, 0, [c = std::move(condition)] { return !c(); }};
}
/// Resumes right after the next physics step.
inline RoutineAwaiter NextFixedStep() {
    return RoutineAwaiter{RoutineWait::FixedStep};
}
/// Resumes after this frame has rendered.
inline RoutineAwaiter EndOfFrame() {
    return RoutineAwaiter{RoutineWait::EndOfFrame};
}

/// Anything with IsDone() (tasks, scene loads, web requests) can be awaited.
template <class T>
concept AsyncOperation = requires(const T& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
};

/// Waits for an async operation; the operation is copied, so pass a shared handle.
template <AsyncOperation T> RoutineAwaiter WaitFor(T operation) {
    return RoutineAwaiter{RoutineWait::Condition, 0,
                          [op = std::move(operation)] { return bool(op.IsDone()); }};
}
