#pragma once
#include <initializer_list>
#include <optional>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Vec2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

/// Input events played at a world's next input stage, as a finger or the back key gives them
/// (pointer positions in screen pixels, bottom left), and the screen points of UI nodes to touch.
class Touch {
public:
    static void Push(World& world, InputEventType type, Vec2 at = {}) {
        InputEvent event;
        event.type = type;
        event.position = at;
        world.Service<Input>().Push(event);
    }
    /// A press and a release at `at`, answered together at the next frame.
    static void Tap(World& world, Vec2 at) {
        for (InputEventType type : {InputEventType::PointerDown, InputEventType::PointerUp})
            Push(world, type, at);
    }
    /// A tap at the centre of a UI node.
    static void Tap(World& world, const Transform& node) { Tap(world, On(node)); }
    /// The screen point at `normalised` within a UI node's rectangle (0..1 each way, the centre
    /// unless given); the origin for a node that has no rectangle.
    static Vec2 On(const Transform& node, Vec2 normalised = {0.5f, 0.5f}) {
        const auto* rect = dynamic_cast<const RectTransform*>(&node);
        if (!rect) return {};
        Vec3 corners[4];
        rect->GetWorldCorners(corners);
        const Vec3 size = corners[2] - corners[0];
        return RectTransformUtility::WorldToScreenPoint(
            std::nullopt, corners[0] + Vec3(size.x * normalised.x, size.y * normalised.y, 0.0f));
    }
};
