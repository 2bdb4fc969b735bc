/*
 * Forwards both calls unchanged to CurvedWorldVisual, so its conversion and shader test apply here
 * too.
 */
#include "game/world/ObstacleCurvedVisual.h"

#include "game/world/CurvedWorldVisual.h"

void ObstacleCurvedVisual::Apply(SceneObject* object) {
    CurvedWorldVisual::Apply(object);
}

bool ObstacleCurvedVisual::IsCurved(const Shader* shader) {
    return CurvedWorldVisual::IsCurved(shader);
}
