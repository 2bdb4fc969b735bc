/*
 * Records root and tip positions in world space and joins them into a fading band. LateUpdate
 * drops expired samples and then adds one while emitting; GeometryFor rebuilds the mesh from what
 * is left, oldest first. Stopping emission lets the band fade out, while turning use off clears it
 * at once.
 */
#include "engine/render/SwingTrail.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

void SwingTrail::setEmit(bool emit) {
    // Only a change from off to on restarts the count, so setting true every frame does not
    // prolong emission.
    if (emit && !mEmit) mEmitting = 0.0f;
    mEmit = emit;
}

void SwingTrail::setUse(bool use) {
    mUse = use;
    if (!use) mSamples.clear();
}

Vec3 SwingTrail::RootPosition() const {
    if (const Transform* root = rootNode.Get()) return root->position();
    if (const Transform* parent = transform().parent()) return parent->position();
    // With neither root node nor parent, root and tip coincide and the band has no width.
    return transform().position();
}

void SwingTrail::LateUpdate(float dt) {
    const double now = world().clock().timeExact();
    std::erase_if(mSamples, [&](const Sample& s) { return now - s.born >= double(lifetime); });
    if (!mUse) return;
    if (mEmit) {
        mSamples.push_back({RootPosition(), transform().position(), now});
        mEmitting += dt;
        // With an emit time of 0.1 and steps of 0.04, the third sample brings the total to 0.12
        // and is the last.
        if (mEmitTime > 0.0f && mEmitting >= mEmitTime) mEmit = false;
    }
}

Bounds SwingTrail::bounds() const {
    Bounds b(transform().position(), Vec3::Zero());
    for (const Sample& s : mSamples) {
        b.Encapsulate(s.root);
        b.Encapsulate(s.tip);
    }
    return b;
}

const Mesh* SwingTrail::GeometryFor(const Camera&, Mat4& localToWorld) {
    if (!mUse || mSamples.size() < 2) return nullptr;
    const double now = world().clock().timeExact();
    std::vector<Vec3> v, n;
    std::vector<Vec2> uv;
    std::vector<Color> c;
    std::vector<int> tris;
    for (size_t i = 0; i < mSamples.size(); ++i) {
        const Sample& s = mSamples[i];
        // At a lifetime of 0.25, a sample 0.1 seconds old has fade 0.6.
        const float fade = 1.0f - float((now - s.born) / double(lifetime));
        const float u = float(i) / float(mSamples.size() - 1);
        v.insert(v.end(), {s.root, s.tip});
        n.insert(n.end(), {Vec3::Up(), Vec3::Up()});
        uv.insert(uv.end(), {Vec2(u, 0), Vec2(u, 1)});
        const Color col(color.r, color.g, color.b, color.a * std::max(0.0f, fade));
        c.insert(c.end(), {col, col});
        if (i + 1 < mSamples.size()) {
            const int b = int(i) * 2;
            tris.insert(tris.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
        }
    }
    mMesh.SetGeometry(std::move(v), std::move(n), std::move(uv), std::move(c), std::move(tris));
    // The vertices are already in world space, so this object's own matrix must not be applied
    // again.
    localToWorld = Mat4::Identity();
    return &mMesh;
}
