/*
 * Paints queued ground marks into a texture that covers a sliding window of road. AddStamp only
 * records a mark; LateUpdate first scrolls the window when the camera has gone far enough, then
 * draws the queue, so the marks land by the same offset the shaders are given. That offset,
 * mMapOffsetZ, ties PixelOf, Scroll and the global shader value together and must change in all of
 * them at once. OnCreate has to run before any drawing, and OnDestroy hands the textures back.
 */
#include "game/world/StampMapRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureAsset.h"
#include "engine/resources/Resources.h"

namespace {
constexpr const char* sTextureGlobal = "_Global_Stamp_Texture";
constexpr const char* sOffsetZGlobal = "_Global_Stamp_OffsetZ";
constexpr const char* sTexelSizeGlobal = "_Global_Stamp_TexelSize";

// The enumerator's number is the pass index, so DrawType must keep the order of the shader's
// passes.
int Pass(StampMapRenderer::DrawType type) {
    return int(type);
}
}  // namespace

void StampMapRenderer::OnCreate() {
    Graphics& graphics = world().Service<Graphics>();
    mStampMat = std::make_shared<Material>(graphics.FindShader("Custom/Brush"), "StampBrush");
    mRTWidth = pixelWidth;
    // 120 * 256 / 15 = 2048, which gives both axes the same pixels per unit, so a square stamp is
    // square on the road.
    mRTHeight = int(worldHeight * float(pixelWidth) / worldWidth);
    mStampRT = graphics.GetTemporary(mRTWidth, mRTHeight, TextureFormat::R8, false);
    // Scrolling needs a second texture, because the marks cannot be read from the texture being
    // drawn to.
    mTempRT = graphics.GetTemporary(mRTWidth, mRTHeight, TextureFormat::R8, false);
    PixelCanvas::Blit(nullptr, *mStampRT, *mStampMat, Pass(DrawType::Clear));

    // Without a main camera the Ref stays empty and the window never scrolls.
    if (Camera* camera = Camera::Main(world())) mCameraTrans = &camera->transform();
    mCameraPosZ = 5.0f;

    mGlobal_Stamp_Texture_ID = sTextureGlobal;
    mGlobal_Stamp_OffsetZ_ID = sOffsetZGlobal;
    ShaderGlobals& globals = graphics.globals();
    globals.SetFloat(mGlobal_Stamp_OffsetZ_ID, mMapOffsetZ);
    globals.SetTexture(mGlobal_Stamp_Texture_ID, mStampRT);
    globals.SetVector(sTexelSizeGlobal, Vec4(1.0f / worldWidth, 1.0f / worldHeight, 1.0f / float(mRTWidth),
                                             1.0f / float(mRTHeight)));

    // The brush's left half caps the start, its middle column stretches, its right half caps the end.
    mRectangleUvs = {Vec2(0, 0),    Vec2(0, 1),    Vec2(0.5f, 0), Vec2(0.5f, 1),
                     Vec2(0.5f, 0), Vec2(0.5f, 1), Vec2(1, 0),    Vec2(1, 1)};
}

void StampMapRenderer::AddStamp(const Vec3& p1, const Vec3& p2, int size, const std::string& brush) {
    auto found = mStampBrushs.find(brush);
    if (found == mStampBrushs.end()) {
        // Loaded once per name; a brush that does not load stays null and draws untextured.
        const auto asset = world().Service<Resources>().Load<TextureAsset>("Brush/" + brush);
        found = mStampBrushs.emplace(brush, asset ? asset->texture() : nullptr).first;
    }
    // The pool grows only when every record is in use. After a frame with five marks, a frame with
    // three reuses the first three.
    if (mStampBufferCount == mStampCount) {
        mStamps.emplace_back();
        ++mStampCount;
    }
    mStamps[size_t(mStampBufferCount++)].Set(Vec2(p1.x, p1.z), Vec2(p2.x, p2.z), size, found->second);
}

// With the offset at -5, the point (0, -5) lands at (128, 2048) and z = 115 lands at y = 0.
// Nothing is clamped, so points outside the window give pixels outside the texture.
Vec2 StampMapRenderer::PixelOf(Vec2 worldXZ) const {
    return Vec2((worldXZ.x / worldWidth + 0.5f) * float(mRTWidth),
                (1.0f - (worldXZ.y - mMapOffsetZ) / worldHeight) * float(mRTHeight));
}

void StampMapRenderer::LateUpdate(float) {
    if (!mStampRT) return;
    // One step per frame at most: a camera that jumps is caught up over the next frames.
    if (mCameraTrans && mCameraTrans->position().z > mCameraPosZ + refreshInterval) Scroll();
    if (mStampBufferCount > 0) {
        for (int i = 0; i < mStampBufferCount; ++i)
            Draw(mStamps[size_t(i)]);
        // Only the count is reset; the records stay for reuse.
        mStampBufferCount = 0;
    }
}

void StampMapRenderer::Scroll() {
    // Both values advance by the same fixed step, so they stay 10 units apart. The first scroll
    // comes once the camera passes z = 13.
    mCameraPosZ += refreshInterval;
    mMapOffsetZ += refreshInterval;
    // The copy must come first, since the quads below overwrite the texture it is taken from.
    PixelCanvas::Blit(mStampRT.get(), *mTempRT, *mStampMat, Pass(DrawType::Cover));
    // The old marks move down by the distance scrolled; the new far strip starts empty.
    const float step = refreshInterval * float(mRTHeight) / worldHeight;
    PixelCanvas canvas(*mStampRT);
    canvas.DrawQuad(Rect(0, 0, float(mRTWidth), step), nullptr, *mStampMat, Pass(DrawType::Clear));
    // The step is 8 * 2048 / 120, about 136.5 pixels. The quad keeps its full height, so its
    // lowest 136.5 rows, the oldest stretch of road, fall off the bottom.
    canvas.DrawQuad(Rect(0, step, float(mRTWidth), float(mRTHeight)), mTempRT.get(), *mStampMat,
                    Pass(DrawType::Cover));
    world().Service<Graphics>().globals().SetFloat(mGlobal_Stamp_OffsetZ_ID, mMapOffsetZ);
}

void StampMapRenderer::Draw(const StampInfo& stamp) {
    // The material is shared by all stamps, so the colour is set for each one; size 20 gives a red
    // of 1.
    mStampMat->setColor(Color(float(stamp.size) * 0.05f, 1, 1, 1));
    PixelCanvas canvas(*mStampRT);
    const Vec2 a = PixelOf(stamp.p1);
    // Ends that coincide have no direction to stretch along, so the mark is one square around the
    // point.
    if ((stamp.p2 - stamp.p1).SqrMagnitude() < 1e-10f) {
        const float half = float(stamp.size / 2);
        canvas.DrawQuad(Rect(a.x - half, a.y - half, float(stamp.size), float(stamp.size)), stamp.brush.get(),
                        *mStampMat, Pass(DrawType::BlendPreMultiply));
        return;
    }
    const Vec2 b = PixelOf(stamp.p2);
    const Vec2 along = b - a;
    const Vec2 dir = along.Magnitude() < 1e-5f ? Vec2::Zero() : along.Normalized() * (float(stamp.size) / 2);
    const Vec2 perp(dir.y, -dir.x);
    // For a = (100, 200), b = (100, 100) and size 10, dir is (0, -5) and perp is (-5, 0). The
    // strip runs from y = 205 to y = 95 and from x = 95 to x = 105, with half a brush beyond each
    // end.
    mRectangleVertices = {a - dir + perp, a - dir - perp, a + perp,       a - perp,
                          b + perp,       b - perp,       b + dir + perp, b + dir - perp};
    canvas.DrawTriangleStrip(mRectangleVertices, mRectangleUvs, stamp.brush.get(), *mStampMat,
                             Pass(DrawType::BlendPreMultiply));
}

void StampMapRenderer::OnDestroy() {
    if (!mStampRT) return;
    Graphics& graphics = world().Service<Graphics>();
    // Taken out of the globals before release, so the shaders do not go on reading a texture that
    // has been given back.
    graphics.globals().SetTexture(mGlobal_Stamp_Texture_ID, nullptr);
    graphics.ReleaseTemporary(mStampRT);
    graphics.ReleaseTemporary(mTempRT);
    mStampRT.reset();
    mTempRT.reset();
}
