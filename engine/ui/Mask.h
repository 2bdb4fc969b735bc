#pragma once
#include "engine/core/Component.h"
#include "engine/ui/RaycastFilter.h"

class Graphic;

/// Clips everything below it to the shape of the graphic on its object, through the
/// stencil; the graphic itself shows unless showMaskGraphic is off.
class Mask : public Component, public RaycastFilter {
public:
    bool showMaskGraphic() const { return mShowMaskGraphic; }
    void setShowMaskGraphic(bool v) { mShowMaskGraphic = v; }
    /// The graphic whose shape masks; null makes the mask do nothing.
    Graphic* graphic() const;
    bool IsRaycastLocationValid(Vec2 screenPoint, const std::optional<CameraView>& camera) override;

private:
    friend void RegisterUiComponents(World& world);
    bool mShowMaskGraphic = true;
};
