/*
 * Stores triangle geometry on the CPU and keeps its bounds and version in step with edits. Index
 * lists are checked against the vertices held at that moment, so vertices go in before triangles.
 * Each successful geometry edit ends in Touch, which raises the version and drops the closed flag,
 * so a builder calls setClosed last.
 */
#include "engine/render/Mesh.h"

#include <atomic>

namespace {
// Atomic, so meshes constructed on different threads still get different ids.
std::atomic<uint64_t> sNextId{1};
// Lets GetTriangles return a reference that stays valid even when the submesh does not exist.
const std::vector<int> sNoTriangles;
}  // namespace

Mesh::Mesh(std::string name) : mName(std::move(name)), mId(sNextId++) {}

void Mesh::setVertices(std::vector<Vec3> vertices) {
    mVertices = std::move(vertices);
    RecalculateBounds();
    Touch();
}

void Mesh::setNormals(std::vector<Vec3> normals) {
    mNormals = std::move(normals);
    Touch();
}

void Mesh::setUv(std::vector<Vec2> uv) {
    mUv = std::move(uv);
    Touch();
}

void Mesh::setColors(std::vector<Color> colors) {
    mColors = std::move(colors);
    Touch();
}

void Mesh::setSubMeshCount(int count) {
    // Growing adds empty submeshes; shrinking drops the triangle lists past the new end.
    mSubMeshes.resize(size_t(count < 1 ? 1 : count));
    Touch();
}

const std::vector<int>& Mesh::GetTriangles(int submesh) const {
    if (submesh < 0 || submesh >= subMeshCount()) return sNoTriangles;
    return mSubMeshes[size_t(submesh)];
}

bool Mesh::SetTriangles(std::vector<int> indices, int submesh) {
    if (submesh < 0 || indices.size() % 3 != 0) return false;
    // All indices are checked before anything is written, which is what leaves the mesh unchanged
    // on failure.
    for (int i : indices)
        if (i < 0 || size_t(i) >= mVertices.size()) return false;
    // Skipped submeshes become empty: with one submesh, setting submesh 3 grows the list to four.
    if (submesh >= subMeshCount()) mSubMeshes.resize(size_t(submesh) + 1);
    mSubMeshes[size_t(submesh)] = std::move(indices);
    Touch();
    return true;
}

std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (const auto& s : mSubMeshes)
        all.insert(all.end(), s.begin(), s.end());
    return all;
}

bool Mesh::setTriangles(std::vector<int> indices) {
    std::vector<std::vector<int>> saved;
    // The old lists are set aside so that success leaves exactly one submesh and failure can swap
    // them back.
    saved.swap(mSubMeshes);
    mSubMeshes.resize(1);
    if (SetTriangles(std::move(indices), 0)) return true;
    mSubMeshes.swap(saved);
    return false;
}

bool Mesh::SetGeometry(std::vector<Vec3> vertices, std::vector<Vec3> normals, std::vector<Vec2> uv,
                       std::vector<Color> colors, std::vector<int> triangles) {
    bool valid = triangles.size() % 3 == 0;
    for (int i : triangles)
        valid = valid && i >= 0 && size_t(i) < vertices.size();
    if (!valid) {
        Clear();
        return false;
    }
    mVertices = std::move(vertices);
    mNormals = std::move(normals);
    mUv = std::move(uv);
    mColors = std::move(colors);
    mSubMeshes.assign(1, std::move(triangles));
    RecalculateBounds();
    Touch();
    return true;
}

void Mesh::RecalculateBounds() {
    if (mVertices.empty()) {
        mBounds = Bounds();
        return;
    }
    // Seeded from a real vertex, not zero, or a mesh spanning x 2 to 4 would get a box reaching
    // back to 0.
    Vec3 lo = mVertices[0], hi = mVertices[0];
    for (const Vec3& v : mVertices) {
        lo = Vec3::Min(lo, v);
        hi = Vec3::Max(hi, v);
    }
    mBounds.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    std::vector<Vec3> n(mVertices.size(), Vec3::Zero());
    for (const auto& s : mSubMeshes)
        for (size_t t = 0; t + 2 < s.size(); t += 3) {
            const Vec3 a = mVertices[size_t(s[t])], b = mVertices[size_t(s[t + 1])],
                       c = mVertices[size_t(s[t + 2])];
            // Clockwise winding faces the viewer in our left-handed frame.
            const Vec3 face = Vec3::Cross(b - a, c - a);
            for (int k = 0; k < 3; ++k)
                n[size_t(s[t + size_t(k)])] += face;
        }
    // The summed cross products were left at full length, twice each triangle's area, and that
    // gives the area weighting. Vertices at one position under different indices are not merged,
    // so hard edges stay hard.
    for (Vec3& v : n)
        v = v.Normalized();
    mNormals = std::move(n);
    Touch();
}

void Mesh::Clear() {
    mVertices.clear();
    mNormals.clear();
    mUv.clear();
    mColors.clear();
    // One empty submesh remains, as in a new mesh.
    mSubMeshes.assign(1, {});
    mBounds = Bounds();
    Touch();
}
