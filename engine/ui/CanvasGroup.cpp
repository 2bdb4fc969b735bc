/*
 * Combines the enabled groups from a transform up to the scene root, or up to the first object
 * whose group ignores its parents. Both walks read the hierarchy on each call and cache nothing.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

void CanvasGroup::setAlpha(float a) {
    mAlpha = std::clamp(a, 0.0f, 1.0f);
}

float CanvasGroup::GroupAlpha(const Transform& t) {
    float alpha = 1.0f;
    for (const Transform* n = &t; n; n = n->parent()) {
        bool stop = false;
        // The stop flag is acted on after this loop, so all enabled groups on the same object
        // still count. Alphas 0.5 here and 0.8 on the parent give 0.4, or 0.5 if this one ignores
        // its parents.
        for (CanvasGroup* g : n->object().ComponentsOf<CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            alpha *= g->mAlpha;
            stop = stop || g->mIgnoreParentGroups;
        }
        if (stop) break;
    }
    return alpha;
}

bool CanvasGroup::GroupsAllowInteraction(const Transform& t) {
    for (const Transform* n = &t; n; n = n->parent()) {
        bool stop = false;
        for (CanvasGroup* g : n->object().ComponentsOf<CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            if (!g->mInteractable) return false;
            stop = stop || g->mIgnoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

bool CanvasGroup::IsRaycastLocationValid(Vec2, const std::optional<CameraView>&) {
    return mBlocksRaycasts;
}
