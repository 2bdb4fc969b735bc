#pragma once
#include "engine/core/Component.h"
#include "engine/ui/RaycastFilter.h"

class Transform;

/// Alpha, interactivity and hit testing for a whole subtree. Groups multiply down
/// the hierarchy until one ignores its parent groups.
class CanvasGroup : public Component, public RaycastFilter {
public:
    float alpha() const { return mAlpha; }
    void setAlpha(float a);
    bool interactable() const { return mInteractable; }
    void setInteractable(bool v) { mInteractable = v; }
    bool blocksRaycasts() const { return mBlocksRaycasts; }
    void setBlocksRaycasts(bool v) { mBlocksRaycasts = v; }
    bool ignoreParentGroups() const { return mIgnoreParentGroups; }
    void setIgnoreParentGroups(bool v) { mIgnoreParentGroups = v; }

    /// Product of the alphas of the enabled groups on t and above it.
    static float GroupAlpha(const Transform& t);
    /// False when an enabled group on t or above it is not interactable.
    static bool GroupsAllowInteraction(const Transform& t);

    bool IsRaycastLocationValid(Vec2 screenPoint, const std::optional<CameraView>& camera) override;

private:
    friend void RegisterUiComponents(World& world);
    float mAlpha = 1.0f;
    bool mInteractable = true;
    bool mBlocksRaycasts = true;
    bool mIgnoreParentGroups = false;
};
