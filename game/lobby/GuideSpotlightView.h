#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Image.h"
#include "engine/ui/PixelTexture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

class GuideSpotlightHoleRaycastFilter;
class SceneObject;

/// A full-screen dimmer with a round hole over one target: only taps inside the hole get
/// through. One instance at most, made on first use under the root canvas and kept, hidden,
/// afterwards. It follows its target every frame and hides itself once the target goes.
class GuideSpotlightView final : public Component {
public:
    static constexpr const char* sTemplatePath = "UI/Prefabs_1/Game/GuideSpotlight";
    static constexpr int MaskWidth = 512;  // pixels
    static constexpr uint8_t DimAlpha = 191;
    static constexpr int DimmerSortingOrder = 500;
    static constexpr int HandSortingOrder = 620;

    static void Show(Transform* target);
    static void Hide();
    static bool IsHiding() { return sHiding; }
    /// The hand over the hole; null without one in the template.
    static SceneObject* GetOrCreateHand();
    /// The spotlight while it exists; null otherwise.
    static GuideSpotlightView* Instance() { return sInstance.Get(); }

    // Set in the template.
    Ref<Image> dimmer;
    Ref<RectTransform> ring;
    Ref<RectTransform> hand;
    float holeRadiusScale = 0.5f;
    float holeRadiusPadding = 4.0f;  // canvas units

    const PixelTexture* maskTexture() const { return mMaskTexture.get(); }
    GuideSpotlightHoleRaycastFilter* raycastFilter() const;

    void LateUpdate(float dt) override;
    void OnDestroy() override;

private:
    static void EnsureInstance();
    static bool IsTargetValid(const Transform* target);
    void BindHand();
    SceneObject* EnsureHand();
    void Refresh();
    void RebuildMaskIfNeeded(Vec2 centerUv, float radiusUv, float aspect);

    Ref<RectTransform> mRect;
    Ref<RectTransform> mHandRect;
    Ref<Transform> mTarget;
    Ref<GuideSpotlightHoleRaycastFilter> mRaycastFilter;
    std::shared_ptr<PixelTexture> mMaskTexture;
    SpriteHandle mMaskSprite;
    Vec2 mLastCenterUv{-1.0f, -1.0f};
    float mLastRadiusUv = -1.0f;
    int mLastMaskHeight = 0;

    static inline Ref<GuideSpotlightView> sInstance;
    static inline bool sHiding = false;
    static const bool sResetRegistered;
};
