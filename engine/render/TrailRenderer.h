#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

/// A ribbon left behind a moving object: a point is dropped each time the object has moved
/// minVertexDistance, and each point lives `time` seconds (scaled time).
class TrailRenderer final : public Renderer {
public:
    float time = 5.0f;               // seconds a point lasts
    float minVertexDistance = 0.1f;  // metres between dropped points
    float startWidth = 0.5f;         // metres, at the object
    float endWidth = 0.0f;           // metres, at the oldest point
    Color startColor = Color::White();
    Color endColor = Color(1, 1, 1, 0);
    /// While false no new points are dropped; the existing ones still age out.
    bool emitting = true;

    /// Dropped points still alive, oldest first (the object's current position not included).
    int positionCount() const { return int(mPoints.size()); }
    Vec3 GetPosition(int index) const;
    void Clear() { mPoints.clear(); }

    void LateUpdate(float dt) override;
    void OnEnable() override;
    Bounds bounds() const override;
    const Mesh* GeometryFor(const Camera& camera, Mat4& localToWorld) override;

private:
    struct Point {
        Vec3 position;  // world
        double born;    // scaled seconds
    };
    std::vector<Point> mPoints;
    Mesh mMesh{"Trail"};
};
