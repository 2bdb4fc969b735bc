/*
 * Answers what size a rect wants by asking the layout sources on its object. The size queries
 * share one resolver that scans the components afresh on each call, so nothing is cached and
 * changed values show at once. Inactive or disabled components have no say.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/ComponentCast.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutSource.h"

namespace {

// Picks the value of the highest priority, and the largest among equals. Sources at priority 0
// reporting 120 and 64 give 120; if the 64 comes from priority 1, the result is 64. The fallback
// stands when no source has an opinion.
template <class F> float Resolve(const RectTransform& rect, float fallback, F&& read) {
    float value = fallback;
    int priority = -1000000;
    // Straight over the component list: layout asks this for every rect several times a frame.
    for (const auto& owned : rect.object().components()) {
        Component* c = owned.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        auto* s = ComponentCast<LayoutSource>(c);
        if (!s) continue;
        const float v = read(*s);
        // Skipped before priorities are compared, so a high-priority source without an opinion
        // does not hide a lower one.
        if (v < 0.0f) continue;
        if (s->layoutPriority() > priority) {
            priority = s->layoutPriority();
            value = v;
        } else if (s->layoutPriority() == priority) {
            value = std::max(value, v);
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, RectAxis axis) {
    return axis == RectAxis::Horizontal ? Resolve(rect, 0.0f, [](LayoutSource& s) { return s.minWidth(); })
                                        : Resolve(rect, 0.0f, [](LayoutSource& s) { return s.minHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, RectAxis axis) {
    const float pref = axis == RectAxis::Horizontal
                           ? Resolve(rect, 0.0f, [](LayoutSource& s) { return s.preferredWidth(); })
                           : Resolve(rect, 0.0f, [](LayoutSource& s) { return s.preferredHeight(); });
    // A preferred size of 50 with a min size of 80 gives 80.
    return std::max(pref, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, RectAxis axis) {
    return axis == RectAxis::Horizontal
               ? Resolve(rect, 0.0f, [](LayoutSource& s) { return s.flexibleWidth(); })
               : Resolve(rect, 0.0f, [](LayoutSource& s) { return s.flexibleHeight(); });
}

// One enabled element that asks is enough; priority plays no part here.
bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (const auto& owned : rect.object().components())
        if (auto* e = ComponentCast<LayoutElement>(owned.get());
            e && e->isActiveAndEnabled() && e->ignoreLayout())
            return true;
    return false;
}
