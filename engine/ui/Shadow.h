#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/ui/MeshEffect.h"

/// Draws a copy of its graphic's mesh behind it, offset and recoloured.
class Shadow : public Component, public MeshEffect {
public:
    const Color& effectColor() const { return mColor; }
    void setEffectColor(const Color& c) { mColor = c; }
    /// Units; positive y is up.
    Vec2 effectDistance() const { return mDistance; }
    void setEffectDistance(Vec2 d) { mDistance = d; }
    /// Multiply the copy's alpha by the graphic's own vertex alpha.
    bool useGraphicAlpha() const { return mUseGraphicAlpha; }
    void setUseGraphicAlpha(bool v) { mUseGraphicAlpha = v; }

    void ModifyMesh(UiMesh& mesh) override;

    /// Prepends one recoloured copy of the mesh per offset.
    static void AddCopies(UiMesh& mesh, const Vec2* offsets, int count, const Color& color, bool useAlpha);

private:
    friend void RegisterUiComponents(World& world);
    Color mColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vec2 mDistance{1.0f, -1.0f};
    bool mUseGraphicAlpha = true;
};
