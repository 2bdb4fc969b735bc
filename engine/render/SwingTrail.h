#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

class Transform;

/// The swoosh behind a swung weapon: a band between the root node (the grip) and this
/// object (the tip), sampled each frame while emitting; each sample fades over `lifetime`.
class SwingTrail final : public Renderer {
public:
    /// The grip end of the band; null uses this object's parent.
    Ref<Transform> rootNode;
    float lifetime = 0.25f;  // seconds a sample stays visible
    Color color = Color::White();

    bool emit() const { return mEmit; }
    /// Turning emission on restarts the emit-time countdown.
    void setEmit(bool emit);
    /// Off: nothing is sampled or drawn, and existing samples are dropped.
    bool use() const { return mUse; }
    void setUse(bool use);
    /// Seconds after which emission switches itself off; 0 or less emits until told to stop.
    float emitTime() const { return mEmitTime; }
    void setEmitTime(float seconds) { mEmitTime = seconds; }
    int sampleCount() const { return int(mSamples.size()); }

    void LateUpdate(float dt) override;
    Bounds bounds() const override;
    const Mesh* GeometryFor(const Camera& camera, Mat4& localToWorld) override;

private:
    struct Sample {
        Vec3 root, tip;  // world
        double born;     // scaled seconds
    };
    Vec3 RootPosition() const;

    bool mEmit = false;
    bool mUse = true;
    float mEmitTime = 0.0f;
    float mEmitting = 0.0f;  // seconds since emission was switched on
    std::vector<Sample> mSamples;
    Mesh mMesh{"SwingTrail"};
};
