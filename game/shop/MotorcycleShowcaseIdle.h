#pragma once
#include <memory>

class Animator;
class MotorcycleTemplate;
class SceneObject;

/// The calm pose of a race model in the garage, for motorcycles without a showcase model of their
/// own: its "_idle" controller when there is one, and the "idle" or "stand" state.
class MotorcycleShowcaseIdle {
public:
    MotorcycleShowcaseIdle() = delete;

    static constexpr const char* IdleStateName = "idle";
    static constexpr const char* StandStateName = "stand";
    static int IdleState();
    static int StandState();

    static void Apply(SceneObject* root, const std::shared_ptr<MotorcycleTemplate>& row);
    /// The bike's own skinned animator ("sm_motorcycle_…_skin"), else the first one below.
    static Animator* FindBikeAnimator(SceneObject& root);
    static void PlayShowcaseState(Animator& animator, bool preferIdle);
};
