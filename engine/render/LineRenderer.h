#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

/// A polyline drawn as a camera-facing strip; width and colour blend from start to end.
class LineRenderer final : public Renderer {
public:
    /// True: positions are world points; false: local to this object.
    bool useWorldSpace = true;
    float startWidth = 0.1f;  // metres
    float endWidth = 0.1f;    // metres
    Color startColor = Color::White();
    Color endColor = Color::White();

    int positionCount() const { return int(mPositions.size()); }
    /// Growing fills with the last point (or the origin).
    void setPositionCount(int count);
    /// Ignored outside 0..positionCount-1.
    void SetPosition(int index, Vec3 position);
    /// Zero outside 0..positionCount-1.
    Vec3 GetPosition(int index) const;
    void SetPositions(std::vector<Vec3> positions) { mPositions = std::move(positions); }
    const std::vector<Vec3>& positions() const { return mPositions; }
    void AddPosition(Vec3 position) { mPositions.push_back(position); }

    Bounds bounds() const override;
    const Mesh* GeometryFor(const Camera& camera, Mat4& localToWorld) override;

private:
    std::vector<Vec3> mPositions;
    Mesh mMesh{"Line"};
};
