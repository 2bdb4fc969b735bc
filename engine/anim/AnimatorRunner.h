#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/WorldService.h"

class Animator;
class World;

/// Updates the world's enabled animators at the animator stage of the frame, then runs their
/// IK passes, so IK sees every animated pose and late update sees the result.
class AnimatorRunner final : public WorldService {
public:
    explicit AnimatorRunner(World& world);
    ~AnimatorRunner() override;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    size_t count() const { return mLive; }

private:
    void Run(float scaledDt);

    World& mWorld;
    int mHook = 0;
    std::vector<Animator*> mAnimators;  // removed on disable; null while a run is under way
    size_t mLive = 0;
    bool mRunning = false;
};
