#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"

/// A scene change under a cover: the transition scene is loaded beside the current
/// one, its component covers the screen, loads the target in single mode, keeps the
/// cover while the target holds it, uncovers and removes itself. Subclasses supply
/// the cover.
class LoadingScene : public Component {
public:
    /// Starts a change to `nextSceneName` through the transition scene `loadingSceneName`;
    /// returns at once. Dropped while a change is under way.
    static void GotoScene(const std::string& nextSceneName, const std::string& loadingSceneName);

    static inline bool Loading = false;
    static inline std::string NextScene;
    /// The target scene sets this while it builds its first view; the cover stays meanwhile.
    static inline bool HoldForPresentation = false;

    /// Shows the cover, then calls `callback`.
    virtual void Enter(std::function<void()> callback) = 0;
    /// Hides the cover, then calls `callback`.
    virtual void Exit(std::function<void()> callback) = 0;

    void OnCreate() override;

private:
    Routine Transition();
    void Finish();
    static Routine WatchTransitionScene(std::string loadingSceneName, std::string nextSceneName);

    static inline bool sRequestTaken = false;  // a transition component picked up the request
    static const bool sResetRegistered;        // back to the start with every host
};
