#pragma once
#include <cassert>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/time/MainThreadQueue.h"

enum class TaskStatus { Pending, Succeeded, Failed, Cancelled };

/// The eventual answer of an operation (a platform call, a load). Only the
/// first outcome counts. Continuations run on the main thread, posted to the
/// frame loop's queue, whatever thread completed the task. Cheap to copy.
template <class T = void> class Task {
public:
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    Task() = default;

    bool valid() const { return bool(mState); }
    bool IsDone() const { return status() != TaskStatus::Pending; }
    TaskStatus status() const {
        if (!mState) return TaskStatus::Pending;
        std::lock_guard lock(mState->mutex);
        return mState->status;
    }
    bool IsSucceeded() const { return status() == TaskStatus::Succeeded; }
    bool IsFailed() const { return status() == TaskStatus::Failed; }
    bool IsCancelled() const { return status() == TaskStatus::Cancelled; }

    /// Only after success.
    const Value& Result() const {
        assert(IsSucceeded());
        return *mState->value;
    }
    std::string Error() const {
        if (!mState) return {};
        std::lock_guard lock(mState->mutex);
        return mState->error;
    }

    /// Runs `next` on the main thread once the task is done (next frame at the earliest).
    void Then(std::function<void(const Task&)> next) const {
        if (!mState || !next) return;
        // The stored continuation must not hold the state itself, or a task that
        // never completes would keep itself alive.
        Continuation run = [next = std::move(next)](const std::shared_ptr<State>& state) {
            next(Task(state));
        };
        std::unique_lock lock(mState->mutex);
        if (mState->status == TaskStatus::Pending) {
            mState->continuations.push_back(std::move(run));
            return;
        }
        lock.unlock();
        Post(mState, std::move(run));
    }

private:
    template <class> friend class TaskSource;

    struct State;
    using Continuation = std::function<void(const std::shared_ptr<State>&)>;
    struct State {
        std::mutex mutex;
        TaskStatus status = TaskStatus::Pending;
        std::optional<Value> value;
        std::string error;
        std::vector<Continuation> continuations;
        std::weak_ptr<MainThreadQueue> queue;
    };

    static void Post(const std::shared_ptr<State>& state, Continuation next) {
        if (auto queue = state->queue.lock()) queue->Post([state, next = std::move(next)] { next(state); });
    }

    explicit Task(std::shared_ptr<State> state) : mState(std::move(state)) {}
    std::shared_ptr<State> mState;
};

/// The producing side of a Task. Safe to complete from any thread.
template <class T = void> class TaskSource {
public:
    using Value = typename Task<T>::Value;

    TaskSource() : TaskSource(CurrentMainQueue()) {}
    explicit TaskSource(std::weak_ptr<MainThreadQueue> queue) : mState(std::make_shared<State>()) {
        mState->queue = std::move(queue);
    }

    Task<T> task() const { return Task<T>(mState); }

    bool TrySetResult(Value value = Value{}) {
        return Finish(TaskStatus::Succeeded, [&](State& s) { s.value = std::move(value); });
    }
    bool TrySetError(std::string error) {
        return Finish(TaskStatus::Failed, [&](State& s) { s.error = std::move(error); });
    }
    bool TrySetCancelled() {
        return Finish(TaskStatus::Cancelled, [](State&) {});
    }

private:
    using State = typename Task<T>::State;

    template <class F> bool Finish(TaskStatus status, F&& fill) {
        std::vector<typename Task<T>::Continuation> continuations;
        {
            std::lock_guard lock(mState->mutex);
            if (mState->status != TaskStatus::Pending) return false;
            fill(*mState);
            mState->status = status;
            continuations.swap(mState->continuations);
        }
        for (auto& c : continuations)
            Task<T>::Post(mState, std::move(c));
        return true;
    }

    std::shared_ptr<State> mState;
};
