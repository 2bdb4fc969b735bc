#pragma once
#include <memory>

#include "engine/resources/Resource.h"

/// An asynchronous load: a cheap copyable handle, so a routine can `co_await WaitFor(request)`.
/// The store finishes it on a later frame; asset() is null until then, and stays null for a
/// resource that does not load.
template <class T> class ResourceRequest {
public:
    struct State {
        bool done = false;
        std::shared_ptr<Resource> asset;
    };

    ResourceRequest() = default;
    explicit ResourceRequest(std::shared_ptr<State> state) : mState(std::move(state)) {}

    bool IsDone() const { return !mState || mState->done; }
    /// 0 while loading, 1 when done.
    float progress() const { return IsDone() ? 1.0f : 0.0f; }
    std::shared_ptr<T> asset() const {
        return mState ? std::dynamic_pointer_cast<T>(mState->asset) : nullptr;
    }

private:
    std::shared_ptr<State> mState;
};
