#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

/// Looks along its object's +z. Cameras render in ascending depth each frame; each one
/// draws the renderers whose layer is in its culling mask.
class Camera final : public Component {
public:
    static constexpr const char* sMainTag = "MainCamera";

    /// The first live camera whose object is tagged "MainCamera"; null when none.
    static Camera* Main(World& world);

    bool orthographic() const { return mOrthographic; }
    void setOrthographic(bool on) { mOrthographic = on; }
    float fieldOfView() const { return mFieldOfView; }  // vertical, degrees
    void setFieldOfView(float degrees) { mFieldOfView = degrees; }
    float orthographicSize() const { return mOrthographicSize; }  // half the view height, metres
    void setOrthographicSize(float metres) { mOrthographicSize = metres; }
    float nearClipPlane() const { return mNear; }  // metres
    void setNearClipPlane(float metres) { mNear = metres; }
    float farClipPlane() const { return mFar; }  // metres
    void setFarClipPlane(float metres) { mFar = metres; }
    float depth() const { return mDepth; }
    void setDepth(float depth) { mDepth = depth; }
    CameraClearFlags clearFlags() const { return mClearFlags; }
    void setClearFlags(CameraClearFlags flags) { mClearFlags = flags; }
    Color backgroundColor() const { return mBackground; }
    void setBackgroundColor(Color c) { mBackground = c; }
    uint32_t cullingMask() const { return mCullingMask; }
    void setCullingMask(uint32_t mask) { mCullingMask = mask; }
    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (mCullingMask >> layer) & 1u; }
    /// Null renders to the screen.
    const std::shared_ptr<RenderTexture>& targetTexture() const { return mTarget; }
    void setTargetTexture(std::shared_ptr<RenderTexture> target) { mTarget = std::move(target); }

    /// Takes every setting of other (projection, clip planes, depth, clear, mask, target);
    /// not its transform.
    void CopyFrom(const Camera& other);

    /// Size of what this camera draws into: the target texture, else the screen.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const { return float(pixelWidth()) / float(pixelHeight()); }

    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;

    /// x, y in 0..1 from the bottom left; z is the distance in front of the camera (metres).
    Vec3 WorldToViewportPoint(Vec3 world) const;
    /// x, y in pixels from the bottom left; z as above.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// The world point at viewport (x, y) and z metres in front of the camera.
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;

    /// Just before and just after this camera draws.
    Event<Camera&> onPreRender;
    Event<Camera&> onPostRender;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool mOrthographic = false;
    float mFieldOfView = 60.0f;
    float mOrthographicSize = 5.0f;
    float mNear = 0.3f;
    float mFar = 1000.0f;
    float mDepth = 0.0f;
    CameraClearFlags mClearFlags = CameraClearFlags::Skybox;
    Color mBackground{0.19f, 0.3f, 0.47f, 1.0f};
    uint32_t mCullingMask = 0xFFFFFFFFu;
    std::shared_ptr<RenderTexture> mTarget;
};
