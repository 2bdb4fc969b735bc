#pragma once
#include <memory>
#include <string>

class Scene;

/// A scene load or unload under way: a cheap copyable handle, so a routine can
/// `co_await WaitFor(operation)`. An empty handle counts as done.
class SceneOperation {
public:
    struct State {
        std::string sceneName;
        float progress = 0.0f;  // 0..1
        bool done = false;
        bool failed = false;
        std::string error;
        int sceneHandle = 0;  // the loaded scene, once done
    };

    SceneOperation() = default;
    explicit SceneOperation(std::shared_ptr<State> state) : mState(std::move(state)) {}

    bool IsDone() const { return !mState || mState->done; }
    /// Done without doing its work: unknown scene, unreadable file, scene not loaded.
    bool IsFailed() const { return mState && mState->failed; }
    const std::string& error() const;
    /// 0..1; 1 once done.
    float progress() const { return mState ? mState->progress : 1.0f; }
    const std::string& sceneName() const;
    /// The scene a finished load made; null before, on failure and once it is unloaded.
    Scene* scene() const;

private:
    std::shared_ptr<State> mState;
};
