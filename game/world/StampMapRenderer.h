#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "game/world/StampInfo.h"

class Material;
class RenderTexture;
class Texture;
class Transform;

/// Ground marks of wheels and hooves on stamp themes. The marks live in a one-channel texture
/// over a 15 × 120 unit window of the road around and ahead of the camera; the window moves on
/// in 8-unit steps as the camera advances, and the road shaders read the texture and the
/// window's position from the global shader values.
class StampMapRenderer final : public Component {
public:
    /// The passes of "Custom/Brush".
    enum class DrawType { BlendPreMultiply = 0, Clear = 1, Cover = 2 };

    static constexpr int pixelWidth = 256;
    static constexpr float worldWidth = 15.0f;      // units across the road
    static constexpr float worldHeight = 120.0f;    // units along it
    static constexpr float refreshInterval = 8.0f;  // units per scroll step

    /// Queues a mark from p1 to p2 (their x and z), `size` stamp pixels wide, with the brush
    /// texture "Brush/" + brush. Drawn late in the frame, in report order.
    void AddStamp(const Vec3& p1, const Vec3& p2, int size, const std::string& brush);

    /// The world z of the window's near edge (the texture's bottom row).
    float mapOffsetZ() const { return mMapOffsetZ; }
    const std::shared_ptr<RenderTexture>& stampTexture() const { return mStampRT; }
    /// Records in the pool; it only grows.
    int stampCount() const { return mStampCount; }
    /// Where a world point lands in stamp pixels, y downward from the far edge.
    Vec2 PixelOf(Vec2 worldXZ) const;

    void OnCreate() override;
    void LateUpdate(float dt) override;
    void OnDestroy() override;

private:
    void Scroll();
    void Draw(const StampInfo& stamp);

    std::shared_ptr<RenderTexture> mStampRT;
    std::shared_ptr<RenderTexture> mTempRT;
    int mRTWidth = pixelWidth;
    int mRTHeight = int(worldHeight * float(pixelWidth) / worldWidth);  // 2048
    std::shared_ptr<Material> mStampMat;
    Ref<Transform> mCameraTrans;
    float mCameraPosZ = 5.0f;  // camera z at the last scroll
    float mMapOffsetZ = -5.0f;
    std::string mGlobal_Stamp_Texture_ID;  // empty until creation
    std::string mGlobal_Stamp_OffsetZ_ID;
    std::array<Vec2, 8> mRectangleVertices{};
    std::array<Vec2, 8> mRectangleUvs{};
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> mStampBrushs;
    std::vector<StampInfo> mStamps;
    int mStampCount = 0;
    int mStampBufferCount = 0;
};
