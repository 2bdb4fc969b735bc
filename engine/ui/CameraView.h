#pragma once
#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"

/// What the interface needs of a camera to convert between screen and world:
/// its world-to-clip matrix and the pixel rect it draws into. The render area
/// supplies it for canvases that name a world camera (UiService::SetCameraResolver).
struct CameraView {
    Mat4 worldToClip = Mat4::Identity();
    Rect pixelRect;  // screen pixels, origin bottom-left
};
