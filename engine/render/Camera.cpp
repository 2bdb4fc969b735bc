/*
 * Turns a camera's settings and its object's transform into view and projection matrices, and
 * carries points between world, viewport and pixel space. World to viewport goes through both
 * matrices, while the way back undoes the projection by hand from the field of view or
 * orthographic size, so a change to one path must be mirrored in the other. Enabling adds the
 * camera to the Graphics list that the main-camera lookup searches, and disabling takes it out.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Maths.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

Camera* Camera::Main(World& world) {
    for (Camera* c : world.Service<Graphics>().cameras())
        if (c->object().CompareTag(sMainTag)) return c;
    return nullptr;
}

void Camera::CopyFrom(const Camera& o) {
    mOrthographic = o.mOrthographic;
    mFieldOfView = o.mFieldOfView;
    mOrthographicSize = o.mOrthographicSize;
    mNear = o.mNear;
    mFar = o.mFar;
    mDepth = o.mDepth;
    mClearFlags = o.mClearFlags;
    mBackground = o.mBackground;
    mCullingMask = o.mCullingMask;
    mTarget = o.mTarget;
}

int Camera::pixelWidth() const {
    return mTarget ? mTarget->width() : world().Service<Graphics>().screenWidth();
}

int Camera::pixelHeight() const {
    return mTarget ? mTarget->height() : world().Service<Graphics>().screenHeight();
}

Mat4 Camera::worldToCameraMatrix() const {
    // Scale on the camera's object does not stretch the view.
    return Mat4::TRS(transform().position(), transform().rotation(), Vec3::One()).Inverse();
}

Mat4 Camera::projectionMatrix() const {
    if (mOrthographic) {
        const float h = mOrthographicSize, w = h * aspect();
        return Mat4::Ortho(-w, w, -h, h, mNear, mFar);
    }
    return Mat4::Perspective(mFieldOfView, aspect(), mNear, mFar);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vec4 clip = projectionMatrix() * Vec4(view, 1.0f);
    // A point on the camera plane has no projection; keep it finite.
    const float w = std::fabs(clip.w) < 1e-6f ? 1e-6f : clip.w;
    // x / w runs from -1 to 1 across the view, so adding 1 and halving gives 0 to 1. z is the
    // view-space depth and not the clip depth, which lets ViewportToWorldPoint take the result
    // back.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f;
    Vec3 view;
    if (mOrthographic) {
        view = {nx * mOrthographicSize * aspect(), ny * mOrthographicSize, viewport.z};
    } else {
        // Half the view height at one metre: a 60 degree field gives tan(30 degrees) = 0.577, so
        // viewport (0.5, 1) at 10 m lies 5.77 m above the view axis.
        const float t = std::tan(mFieldOfView * 0.5f * Maths::Deg2Rad);
        view = {nx * viewport.z * t * aspect(), ny * viewport.z * t, viewport.z};
    }
    return transform().position() + transform().rotation() * view;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    return {screen.x / float(pixelWidth()), screen.y / float(pixelHeight()), screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    return {viewport.x * float(pixelWidth()), viewport.y * float(pixelHeight()), viewport.z};
}

void Camera::OnEnable() {
    world().Service<Graphics>().AddCamera(*this);
}

void Camera::OnDisable() {
    if (auto* g = world().FindService<Graphics>()) g->RemoveCamera(*this);
}
