#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

class Camera;
class SceneObject;
class World;

/// The scene the window shows until the game's own scenes exist, and that the window smoke
/// test photographs: primitives on a ground plane under fog and a gradient skybox, lit by a
/// sun, with a trail and particles moving, and two cubes of one known unlit colour, one near
/// (unfogged) and one far (deep in the fog).
class RenderTestScene {
public:
    static constexpr Color sKnownColor{0.9f, 0.15f, 0.1f, 1.0f};
    static constexpr Color sFogColor{0.72f, 0.8f, 0.9f, 1.0f};

    struct Handles {
        Ref<Camera> camera;
        Ref<SceneObject> nearCube;
        Ref<SceneObject> farCube;
    };
    static Handles Build(World& world);
};
