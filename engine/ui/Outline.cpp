/*
 * Adds copies at all four sign combinations: distance (3, 2) also gives (3, -2), (-3, 2) and (-3,
 * -2).
 */
#include "engine/ui/Outline.h"

void Outline::ModifyMesh(UiMesh& mesh) {
    const Vec2 d = effectDistance();
    const Vec2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    AddCopies(mesh, offsets, 4, effectColor(), useGraphicAlpha());
}
