#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/CameraView.h"
#include "engine/ui/UiMesh.h"

class Canvas;
class RectTransform;

/// Base of everything an interface draws. A graphic lives on a rect transform under
/// a canvas, emits quads in its local space and, as a raycast target, takes pointers.
class Graphic : public Component {
public:
    const Color& color() const { return mColor; }
    void setColor(const Color& c) { mColor = c; }
    /// Multiplies the colour; widgets' colour transitions set it.
    const Color& tint() const { return mTint; }
    void setTint(const Color& c) { mTint = c; }
    bool raycastTarget() const { return mRaycastTarget; }
    void setRaycastTarget(bool v) { mRaycastTarget = v; }

    RectTransform& rectTransform() const;
    /// The nearest enabled canvas above (or on) this object; null outside any canvas.
    Canvas* canvas() const;
    /// Drawing order within its canvas layer from the last layout pass; higher is on top.
    int depth() const { return mDepth; }

    /// Emits the graphic's quads (local space).
    virtual void PopulateMesh(UiMesh& mesh);
    /// True when the screen point lies in the rect (and passes the graphic's own test).
    virtual bool Raycast(Vec2 screenPoint, const std::optional<CameraView>& camera);

    void OnCreate() override;

protected:
    /// Hook for graphics that refuse some points of their rect (alpha threshold); local units.
    virtual bool AcceptsLocalPoint(Vec2 localPoint) {
        (void)localPoint;
        return true;
    }

private:
    friend void RegisterUiComponents(World& world);
    friend class UiService;
    Color mColor = Color::White();
    Color mTint = Color::White();
    bool mRaycastTarget = true;
    int mDepth = -1;
};
