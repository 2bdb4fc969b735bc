#pragma once
#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"

/// What one camera can see: its view volume as six planes, tested against world boxes.
/// Geometry drawn by the curved shaders is tested where the bend draws it, so a bent road
/// at the edge of the view is neither dropped nor drawn when it has bent out of sight.
class ViewCulling {
public:
    /// worldToClip: the camera's projection times its view matrix. bend: the world bend values
    /// (WorldBend::Current) for a camera at cameraPosition (metres).
    ViewCulling(const Mat4& worldToClip, Vec3 cameraPosition, Vec3 bend);

    /// False only when the world box lies wholly outside the view.
    bool Sees(const Bounds& world) const;
    /// The same for a box drawn through the bend.
    bool SeesBent(const Bounds& world) const;

    /// A box holding every point of flat as WorldBend::Apply places it (metres).
    static Bounds BentBounds(const Bounds& flat, Vec3 cameraPosition, Vec3 bend);

private:
    std::array<Vec4, 6> mPlanes;  // inside where dot(xyz, p) + w >= 0
    Vec3 mCamera;
    Vec3 mBend;
    bool mBent;  // any bend value is set
};
