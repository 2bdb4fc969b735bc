/*
 * Builds the built-in shapes from code. Create picks a shape function, which fills a Builder with
 * vertices and triangles; Finish then moves the lists into a new mesh. Revolve makes the round
 * surfaces and Cap closes the cylinder's ends. Shared and CreateObject take the mesh from the
 * world's Graphics service instead of building one each time.
 */
#include "engine/render/MeshPrimitives.h"

#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Maths.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace {

// Collects the vertices and triangles of one mesh. The three vertex lists grow together in Add, so
// one index fits them all. Finish moves the lists out, so a builder serves for a single mesh.
struct Builder {
    std::vector<Vec3> v;
    std::vector<Vec3> n;
    std::vector<Vec2> uv;
    std::vector<int> tris;

    // Returns the new vertex's index, for use in Tri and Quad.
    int Add(Vec3 p, Vec3 normal, Vec2 t) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(t);
        return int(v.size()) - 1;
    }
    // Winding follows the normals: clockwise seen from outside, so Cross(b - a, c - a) points out.
    void Tri(int a, int b, int c) {
        // Callers may pass corners in either direction, since the normals decide. For (0,0,0),
        // (1,0,0), (0,0,1) with normals up, the cross product is (0,-1,0) and the dot product -3,
        // so b and c are swapped.
        const Vec3 face = Vec3::Cross(v[size_t(b)] - v[size_t(a)], v[size_t(c)] - v[size_t(a)]);
        const Vec3 normal = n[size_t(a)] + n[size_t(b)] + n[size_t(c)];
        if (Vec3::Dot(face, normal) < 0) std::swap(b, c);
        tris.insert(tris.end(), {a, b, c});
    }
    // The corners must run around the edge in order, as the quad is split along the diagonal from
    // a to c.
    void Quad(int a, int b, int c, int d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    std::shared_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        // No colours are passed, which reads as white. Loading the geometry also clears the closed
        // flag, so Create sets it afterwards.
        mesh->SetGeometry(std::move(v), std::move(n), std::move(uv), {}, std::move(tris));
        return mesh;
    }
};

// A ring-by-ring surface of revolution about y: profile points (radius, height, normal in the xz-y plane).
void Revolve(Builder& b, const std::vector<Vec3>& profile, const std::vector<Vec2>& profileNormals,
             int segments) {
    // At least two profile rows are needed: the texture's v divides by rows - 1, and each strip
    // joins two rows.
    const int rows = int(profile.size());
    // Indices start after whatever the builder already holds, so several surfaces can share one
    // mesh.
    const int first = int(b.v.size());
    for (int r = 0; r < rows; ++r)
        for (int s = 0; s <= segments; ++s) {
            // s runs up to and including segments, so the first and last columns meet at the seam
            // with u 0 and u 1. Sharing one column would squeeze the whole texture backwards into
            // the last strip.
            const float a = 2.0f * Maths::Pi * float(s) / float(segments);
            const float c = std::cos(a), sn = std::sin(a);
            const Vec3 p{profile[size_t(r)].x * c, profile[size_t(r)].y, profile[size_t(r)].x * sn};
            const Vec2 pn = profileNormals[size_t(r)];
            b.Add(p, Vec3(pn.x * c, pn.y, pn.x * sn).Normalized(),
                  {float(s) / float(segments), float(r) / float(rows - 1)});
        }
    for (int r = 0; r + 1 < rows; ++r)
        for (int s = 0; s < segments; ++s) {
            // A row holds segments + 1 vertices. With 24 segments, r = 1 and s = 0 give i0 = first
            // + 25 and i1 = first + 50, the vertex straight above in the next row.
            const int i0 = first + r * (segments + 1) + s;
            const int i1 = i0 + segments + 1;
            // Degenerate pole triangles are harmless; keep the grid regular.
            b.Quad(i0, i0 + 1, i1 + 1, i1);
        }
}

// A flat disc as a fan around a centre vertex. It adds its own rim instead of reusing the wall's,
// because its normals point along y; the sign of ny also decides which way Tri winds the fan.
void Cap(Builder& b, float y, float radius, float ny, int segments) {
    const int centre = b.Add({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
    const int first = int(b.v.size());
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * Maths::Pi * float(s) / float(segments);
        b.Add({radius * std::cos(a), y, radius * std::sin(a)}, {0, ny, 0},
              {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s)
        b.Tri(centre, first + s, first + s + 1);
}

// Each face gets its own four vertices, 24 in all, so normals and texture corners are not shared
// across edges.
std::shared_ptr<Mesh> Cube() {
    Builder b;
    const Vec3 axes[6] = {Vec3::Right(), Vec3::Left(),    Vec3::Up(),
                          Vec3::Down(),  Vec3::Forward(), Vec3::Back()};
    for (const Vec3& n : axes) {
        // Two directions spanning the face.
        const Vec3 u = std::fabs(n.y) > 0.5f ? Vec3::Right() : Vec3::Up();
        // u must not be parallel to n or this product would be zero, which is why the top and
        // bottom faces use Right instead of Up.
        const Vec3 w = Vec3::Cross(n, u);
        const Vec3 c = n * 0.5f;
        const int a = b.Add(c - u * 0.5f - w * 0.5f, n, {0, 0});
        const int bb = b.Add(c + u * 0.5f - w * 0.5f, n, {1, 0});
        const int cc = b.Add(c + u * 0.5f + w * 0.5f, n, {1, 1});
        const int d = b.Add(c - u * 0.5f + w * 0.5f, n, {0, 1});
        b.Quad(a, bb, cc, d);
    }
    return b.Finish("Cube");
}

std::shared_ptr<Mesh> Sphere() {
    Builder b;
    const int rings = 16;
    std::vector<Vec3> profile;
    std::vector<Vec2> normals;
    for (int r = 0; r <= rings; ++r) {
        // The angle climbs from -90 to 90 degrees: r = 0 is the bottom pole, r = 8 the equator
        // with radius 0.5 at y 0, and r = 16 the top pole.
        const float phi = -Maths::Pi / 2 + Maths::Pi * float(r) / float(rings);
        profile.push_back({0.5f * std::cos(phi), 0.5f * std::sin(phi), 0});
        normals.push_back({std::cos(phi), std::sin(phi)});
    }
    Revolve(b, profile, normals, 24);
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Capsule() {
    Builder b;
    const int half = 8;
    std::vector<Vec3> profile;
    std::vector<Vec2> normals;
    for (int r = 0; r <= half; ++r) {  // bottom hemisphere, centre at y -0.5
        const float phi = -Maths::Pi / 2 + (Maths::Pi / 2) * float(r) / float(half);
        profile.push_back({0.5f * std::cos(phi), -0.5f + 0.5f * std::sin(phi), 0});
        normals.push_back({std::cos(phi), std::sin(phi)});
    }
    // The equator appears in both loops, at y -0.5 and y 0.5. The strip Revolve puts between those
    // two rows is the straight wall, and the poles end up at y -1 and 1.
    for (int r = 0; r <= half; ++r) {  // top hemisphere, centre at y 0.5
        const float phi = (Maths::Pi / 2) * float(r) / float(half);
        profile.push_back({0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi), 0});
        normals.push_back({std::cos(phi), std::sin(phi)});
    }
    Revolve(b, profile, normals, 24);
    return b.Finish("Capsule");
}

std::shared_ptr<Mesh> Cylinder() {
    Builder b;
    // Both rows have the same sideways normal, so the wall is shaded round but not along its
    // height.
    Revolve(b, {{0.5f, -1, 0}, {0.5f, 1, 0}}, {{1, 0}, {1, 0}}, 24);
    Cap(b, 1, 0.5f, 1, 24);
    Cap(b, -1, 0.5f, -1, 24);
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Plane() {
    Builder b;
    const int cells = 10;
    // A grid of 11 by 11 vertices makes 10 by 10 cells. x and z run from 5 down to -5, with u and
    // v falling from 1 to 0 alongside.
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            b.Add({5.0f - float(x), 0, 5.0f - float(z)}, Vec3::Up(),
                  {1.0f - float(x) / cells, 1.0f - float(z) / cells});
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            const int i = z * (cells + 1) + x;
            // A row is 11 vertices long, so cell 0 joins vertices 0, 1, 12 and 11.
            b.Quad(i, i + 1, i + cells + 2, i + cells + 1);
        }
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> Quad() {
    Builder b;
    const int a = b.Add({-0.5f, -0.5f, 0}, Vec3::Back(), {0, 0});
    const int c = b.Add({0.5f, -0.5f, 0}, Vec3::Back(), {1, 0});
    const int d = b.Add({0.5f, 0.5f, 0}, Vec3::Back(), {1, 1});
    const int e = b.Add({-0.5f, 0.5f, 0}, Vec3::Back(), {0, 1});
    b.Quad(a, c, d, e);
    return b.Finish("Quad");
}

const char* NameOf(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Sphere:
        return "Sphere";
    case PrimitiveType::Capsule:
        return "Capsule";
    case PrimitiveType::Cylinder:
        return "Cylinder";
    case PrimitiveType::Cube:
        return "Cube";
    case PrimitiveType::Plane:
        return "Plane";
    case PrimitiveType::Quad:
        return "Quad";
    }
    // Reached only by a value outside the enum, for which Create falls back to a cube.
    return "Primitive";
}

}  // namespace

std::shared_ptr<Mesh> MeshPrimitives::Create(PrimitiveType type) {
    std::shared_ptr<Mesh> mesh;
    switch (type) {
    case PrimitiveType::Sphere:
        mesh = Sphere();
        break;
    case PrimitiveType::Capsule:
        mesh = Capsule();
        break;
    case PrimitiveType::Cylinder:
        mesh = Cylinder();
        break;
    case PrimitiveType::Cube:
        mesh = Cube();
        break;
    case PrimitiveType::Plane:
        return Plane();
    case PrimitiveType::Quad:
        return Quad();
    }
    if (!mesh) mesh = Cube();
    // The solids are seen from outside only; planes and quads are seen from both sides.
    mesh->setClosed(true);
    return mesh;
}

std::shared_ptr<Mesh> MeshPrimitives::Shared(World& world, PrimitiveType type) {
    return world.Service<Graphics>().SharedPrimitive(type);
}

SceneObject* MeshPrimitives::CreateObject(World& world, PrimitiveType type, std::string name) {
    SceneObject* object = world.CreateObject(name.empty() ? NameOf(type) : std::move(name));
    // The new filter does not own this mesh, so a first call to its mesh() copies it before any
    // edit.
    object->AddComponent<MeshFilter>()->setSharedMesh(Shared(world, type));
    object->AddComponent<MeshRenderer>()->setSharedMaterial(world.Service<Graphics>().defaultMaterial());
    return object;
}
