#pragma once
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

class btTriangleMesh;

/// Collider from a run-time mesh (vertices in the object's local space, triangle
/// indices in threes). Convex makes a hull of the vertices; otherwise the
/// triangles are copied into a static triangle mesh. On a moving body a
/// non-convex mesh collides as its hull.
class MeshCollider final : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    void SetMesh(std::vector<Vec3> vertices, std::vector<int> indices);
    bool hasMesh() const { return !mVertices.empty(); }
    const std::vector<Vec3>& vertices() const { return mVertices; }
    const std::vector<int>& indices() const { return mIndices; }
    bool convex() const { return mConvex; }
    void setConvex(bool convex);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool forBody) override;

private:
    friend void RegisterPhysicsComponents(World& world);
    std::vector<Vec3> mVertices;
    std::vector<int> mIndices;
    std::unique_ptr<btTriangleMesh> mTriangles;  // backs the triangle shape while it exists
    bool mConvex = false;
};
