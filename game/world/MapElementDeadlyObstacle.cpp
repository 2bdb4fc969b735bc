/*
 * Cuts a gap into an obstacle's meshes, gives them colliders of the cut shape, and answers where
 * the solid part ends. OnCreate fixes the side to keep, measures the width over all meshes, then
 * cuts each one through a cache shared by all instances. Every position is compared as a width
 * ratio, so ToRatio and FromRatio must stay exact inverses, and the width must be measured before
 * the first cut. The largest ratio left after cutting feeds the danger test and the gap position.
 */
#include "game/world/MapElementDeadlyObstacle.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <numeric>
#include <unordered_map>

#include "engine/core/HostStatics.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mat4.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

std::vector<Ref<MapElementDeadlyObstacle>> MapElementDeadlyObstacle::all;

namespace {

// A cut depends only on the source mesh, where it sits in the obstacle and the cut settings, and
// every instance of a template repeats them: each such cut is made once and shared, as the source
// mesh itself is. The key holds the bits of every input; the entry keeps its source alive, so no
// other mesh can come to stand at the same address.
using CutKey = std::array<uint32_t, 26>;

// Folds the words in one after another, so their order matters to the hash. Two keys with the same
// hash are still told apart by the array's own comparison.
struct CutKeyHash {
    size_t operator()(const CutKey& k) const {
        uint64_t h = 1469598103934665603ull;
        for (uint32_t w : k)
            h = (h ^ w) * 1099511628211ull;
        return size_t(h);
    }
};

// The kept ratio is stored beside the mesh, so an instance that finds its cut ready learns where
// the solid part ends without cutting again.
struct CachedCut {
    std::shared_ptr<const Mesh> source;
    std::shared_ptr<Mesh> cut;
    float keptMaxRatio = 0;
};

std::unordered_map<CutKey, CachedCut, CutKeyHash>& Cuts() {
    static std::unordered_map<CutKey, CachedCut, CutKeyHash> cuts;
    return cuts;
}

}  // namespace

// Dropping the cache frees just its own shares: a filter that still holds a cut mesh keeps it
// alive.
const bool MapElementDeadlyObstacle::sResetRegistered = HostStatics::Add([] {
    all.clear();
    Cuts().clear();
});

namespace {

// A position in whole thousandths of a mesh unit, so that hashing and equality are exact where
// floats would not be.
struct SeamKey {
    int32_t x, y, z;
    bool operator==(const SeamKey&) const = default;
};

struct SeamKeyHash {
    size_t operator()(const SeamKey& k) const {
        uint64_t h = uint32_t(k.x);
        h = h * 0x9E3779B97F4A7C15ull ^ uint32_t(k.y);
        h = h * 0x9E3779B97F4A7C15ull ^ uint32_t(k.z);
        return size_t(h ^ (h >> 29));
    }
};

// Returns the root that stands for the vertex's piece. Each step hooks a node to its grandparent,
// which shortens the chain for later lookups.
int Find(std::vector<int>& parent, int i) {
    while (parent[i] != i) {
        parent[i] = parent[parent[i]];
        i = parent[i];
    }
    return i;
}

// Which root survives has no meaning; callers just need joined vertices to give the same one.
void Union(std::vector<int>& parent, int a, int b) {
    const int ra = Find(parent, a);
    const int rb = Find(parent, b);
    if (ra != rb) parent[ra] = rb;
}

// Mesh space of the filter into the obstacle's local space.
Mat4 MeshToObstacle(const Transform& obstacle, const MeshFilter& filter) {
    // Read from right to left: mesh to world, then world to obstacle. Swapping the factors would
    // give a different space.
    return obstacle.worldToLocalMatrix() * filter.transform().localToWorldMatrix();
}

// A copy with its own identity, so the renderer uploads it apart from the original.
std::shared_ptr<Mesh> CopyOf(const Mesh& source) {
    auto copy = std::make_shared<Mesh>(source.name());
    copy->setVertices(source.vertices());
    copy->setNormals(source.normals());
    copy->setUv(source.uv());
    copy->setColors(source.colors());
    copy->setSubMeshCount(source.subMeshCount());
    for (int s = 0; s < source.subMeshCount(); ++s)
        copy->SetTriangles(source.GetTriangles(s), s);
    return copy;
}

}  // namespace

// With mMinX -4 and mWidth 8, x = 2 gives 0.75, or 0.25 when the positive side stays. Values
// outside 0 to 1 are possible for points beyond the model.
float MapElementDeadlyObstacle::ToRatio(float localX) const {
    const float r = (localX - mMinX) / mWidth;
    return mKeepPositive ? 1.0f - r : r;
}

// Undoes ToRatio: in the same example, 0.25 with the positive side kept flips to 0.75 and gives x
// = 2 again.
float MapElementDeadlyObstacle::FromRatio(float ratio) const {
    const float r = mKeepPositive ? 1.0f - ratio : ratio;
    return mMinX + r * mWidth;
}

float MapElementDeadlyObstacle::RatioOf(const Vec3& worldPosition) const {
    return ToRatio(transform().InverseTransformPoint(worldPosition).x);
}

// With a kept maximum of 0.5 and a margin of 0.03, ratio 0.52 is in danger and 0.55 is not. There
// is no lower limit, so a position beyond the kept end, with a negative ratio, counts as danger
// too.
bool MapElementDeadlyObstacle::IsInDanger(const Vec3& worldPosition) const {
    return hasGap() && RatioOf(worldPosition) < mKeptMaxRatio + dangerMargin;
}

// The gap runs from the kept maximum to the far end at 1: a kept maximum of 0.5 puts the middle at
// 0.75.
Vec3 MapElementDeadlyObstacle::gapPosition() const {
    return transform().TransformPoint(Vec3(FromRatio((mKeptMaxRatio + 1.0f) * 0.5f), 0, 0));
}

void MapElementDeadlyObstacle::OnCreate() {
    // The draw is written back to cutMode, so everything after this line sees one definite side.
    if (cutMode == CutMode::Random)
        cutMode = Random::Global().Value() < 0.5f ? CutMode::KeepPositiveX : CutMode::KeepNegativeX;
    mKeepPositive = cutMode == CutMode::KeepPositiveX;

    const std::vector<MeshFilter*> filters = object().GetComponentsInChildren<MeshFilter>(true);
    // All filters are measured before the loop replaces any mesh; measuring a cut mesh would
    // change the scale the others are cut by.
    if (cutMode != CutMode::None) MeasureWidth(filters);
    for (MeshFilter* filter : filters) {
        // A filter that already has a collider keeps both its mesh and that collider, though its
        // vertices did count towards the width.
        if (!filter->sharedMesh() || filter->GetComponent<Collider>()) continue;
        if (cutMode != CutMode::None) filter->setSharedMesh(Cut(*filter));
        // Read again after the cut, so the collider gets the cut shape.
        const std::shared_ptr<Mesh>& mesh = filter->sharedMesh();
        MeshCollider* collider = filter->object().AddComponent<MeshCollider>();
        collider->SetMesh(mesh->vertices(), mesh->triangles());
    }
}

void MapElementDeadlyObstacle::OnEnable() {
    all.emplace_back(this);
}

void MapElementDeadlyObstacle::OnDisable() {
    const Ref<MapElementDeadlyObstacle> self(this);
    all.erase(std::remove(all.begin(), all.end(), self), all.end());
}

// One range over all meshes, in obstacle space, so that a model built of several parts is cut
// along one common line.
void MapElementDeadlyObstacle::MeasureWidth(const std::vector<MeshFilter*>& filters) {
    float minX = std::numeric_limits<float>::infinity();
    float maxX = -std::numeric_limits<float>::infinity();
    for (MeshFilter* filter : filters) {
        if (!filter->sharedMesh()) continue;
        const Mat4 m = MeshToObstacle(transform(), *filter);
        for (const Vec3& v : filter->sharedMesh()->vertices()) {
            const float x = m.MultiplyPoint3x4(v).x;
            minX = Maths::Min(minX, x);
            maxX = Maths::Max(maxX, x);
        }
    }
    if (minX > maxX) {
        // No vertices at all: a token width keeps the ratio finite.
        mMinX = 0;
        mWidth = 1e-4f;
        return;
    }
    mMinX = minX;
    // The floor keeps ToRatio from dividing by zero when the model is flat along x.
    mWidth = Maths::Max(maxX - minX, 1e-4f);
}

std::shared_ptr<Mesh> MapElementDeadlyObstacle::Cut(MeshFilter& filter) {
    const std::shared_ptr<Mesh>& source = filter.sharedMesh();
    const Mat4 m = MeshToObstacle(transform(), filter);
    // The words add up to 26: two for the address, one for the version, sixteen for the matrix,
    // six for the settings and one for the side. An input added to CutOf must be added here and to
    // CutKey's size, or different cuts would share an entry.
    CutKey key{};
    size_t at = 0;
    const uint64_t address = uint64_t(reinterpret_cast<uintptr_t>(source.get()));
    key[at++] = uint32_t(address);
    key[at++] = uint32_t(address >> 32);
    key[at++] = source->version();
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            key[at++] = std::bit_cast<uint32_t>(m(row, col));
    for (float f : {mMinX, mWidth, cutRatio, clampRatio, shiftMinRatio, shiftRatio})
        key[at++] = std::bit_cast<uint32_t>(f);
    key[at++] = mKeepPositive;
    // A miss inserts an empty entry, which is filled at once below; a hit returns the mesh other
    // instances already use, so the result must not be edited in place.
    auto [it, made] = Cuts().try_emplace(key);
    CachedCut& entry = it->second;
    if (made) {
        entry.source = source;
        entry.cut = CutOf(*source, m, entry.keptMaxRatio);
    }
    // The obstacle is solid as far as its furthest mesh, hence the maximum over all its filters.
    mKeptMaxRatio = Maths::Max(mKeptMaxRatio, entry.keptMaxRatio);
    return entry.cut;
}

// Groups the vertices into connected pieces, finds the ratio range of each, then removes, presses
// back or slides whole pieces and drops the triangles of the removed ones.
std::shared_ptr<Mesh> MapElementDeadlyObstacle::CutOf(const Mesh& source, const Mat4& m,
                                                      float& keptMaxRatio) const {
    // The template's mesh is shared by every instance, so the cut always works on a copy.
    std::shared_ptr<Mesh> copy = CopyOf(source);
    const Mat4 inverse = m.Inverse();
    keptMaxRatio = 0;

    std::vector<Vec3> vertices = copy->vertices();
    const int count = int(vertices.size());
    std::vector<Vec3> local(count);
    std::vector<float> ratio(count);
    std::vector<int> parent(count);
    // Each vertex begins as a piece of its own; seams and triangles then join them.
    std::iota(parent.begin(), parent.end(), 0);

    // Models repeat a vertex along seams (for normals or UVs); joining equal positions keeps
    // such a piece whole.
    std::unordered_map<SeamKey, int, SeamKeyHash> seams;
    seams.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        local[i] = m.MultiplyPoint3x4(vertices[i]);
        ratio[i] = ToRatio(local[i].x);
        // Rounding is done in mesh space: 1.2341 and 1.2344 both become 1234 and match, while
        // 1.2346 becomes 1235 and does not.
        const SeamKey key{Maths::RoundToInt(vertices[i].x * 1000.0f),
                          Maths::RoundToInt(vertices[i].y * 1000.0f),
                          Maths::RoundToInt(vertices[i].z * 1000.0f)};
        const auto [it, inserted] = seams.emplace(key, i);
        if (!inserted) Union(parent, i, it->second);
    }
    // The same parent table serves all sub-meshes, so a piece with several materials stays one
    // piece.
    for (int s = 0; s < copy->subMeshCount(); ++s) {
        const std::vector<int>& tris = copy->GetTriangles(s);
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            Union(parent, tris[t], tris[t + 1]);
            Union(parent, tris[t + 1], tris[t + 2]);
        }
    }

    struct Range {
        float min = std::numeric_limits<float>::infinity();
        float max = -std::numeric_limits<float>::infinity();
    };
    // Keyed by the root vertex of each piece, which is final once all joins are done.
    std::unordered_map<int, Range> pieces;
    for (int i = 0; i < count; ++i) {
        Range& range = pieces[Find(parent, i)];
        range.min = Maths::Min(range.min, ratio[i]);
        range.max = Maths::Max(range.max, ratio[i]);
    }

    std::vector<bool> removed(count, false);
    for (int i = 0; i < count; ++i) {
        const Range& range = pieces[Find(parent, i)];
        Vec3 p = local[i];
        bool moved = false;
        // With cutRatio and clampRatio at 0.5, a piece spanning 0.6 to 0.9 goes entirely. One
        // spanning 0.3 to 0.8 stays, and its vertices beyond 0.5 are flattened onto 0.5. One
        // spanning 0.2 to 0.4 can only slide.
        if (range.min > cutRatio) {
            removed[i] = true;
            continue;
        }
        if (range.max > cutRatio) {
            if (ratio[i] > clampRatio) {
                p.x = FromRatio(clampRatio);
                moved = true;
            }
        } else if (shiftRatio > 0 && range.min > shiftMinRatio) {
            // All vertices of the piece move by the same ratio, so its shape is kept: with a shift
            // of 0.1, one at 0.4 goes to 0.3.
            p.x = FromRatio(ratio[i] - shiftRatio);
            moved = true;
        }
        // Vertices that did not move keep their source coordinates, without rounding from a trip
        // through both matrices.
        if (moved) vertices[i] = inverse.MultiplyPoint3x4(p);
        // Taken after the move, so the danger test follows the final shape; if every vertex is
        // removed it stays 0.
        keptMaxRatio = Maths::Max(keptMaxRatio, ToRatio(p.x));
    }

    // Removed vertices stay in the array and only their triangles go, so the remaining indices
    // need no renumbering.
    copy->setVertices(std::move(vertices));
    for (int s = 0; s < copy->subMeshCount(); ++s) {
        const std::vector<int>& tris = copy->GetTriangles(s);
        std::vector<int> kept;
        kept.reserve(tris.size());
        // A triangle's three vertices share one piece, so the first speaks for all.
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            if (removed[tris[t]]) continue;
            kept.insert(kept.end(), {tris[t], tris[t + 1], tris[t + 2]});
        }
        copy->SetTriangles(std::move(kept), s);
    }
    copy->RecalculateBounds();
    return copy;
}
