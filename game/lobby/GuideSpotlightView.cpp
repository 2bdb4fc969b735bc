/*
 * Keeps one full-screen dimmer and cuts a round hole in it around a target. Show creates the
 * overlay if needed, stores the target and refreshes at once; LateUpdate then refreshes each frame
 * or hides when the target is no longer valid. A refresh measures the target in overlay space and
 * hands the same centre and radius to the raycast filter, for taps, and to the mask texture, for
 * the picture. The texture is redrawn only when the hole or the mask height changes.
 */
#include "game/lobby/GuideSpotlightView.h"

#include <cmath>

#include "engine/core/HostStatics.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Maths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/app/kit/QZUtils.h"
#include "game/lobby/GuideHandView.h"
#include "game/lobby/GuideSpotlightHoleRaycastFilter.h"

// Clears the state shared by the static methods. With no instance recorded, the next Show builds a
// new overlay.
const bool GuideSpotlightView::sResetRegistered = HostStatics::Add([] {
    sInstance.Reset();
    sHiding = false;
});

GuideSpotlightHoleRaycastFilter* GuideSpotlightView::raycastFilter() const {
    return mRaycastFilter.Get();
}

void GuideSpotlightView::Show(Transform* target) {
    if (!target) return;
    EnsureInstance();
    GuideSpotlightView* view = sInstance.Get();
    if (!view) return;
    view->mTarget = target;
    view->object().SetActive(true);
    view->transform().SetAsLastSibling();
    if (SceneObject* handObject = view->EnsureHand()) handObject->SetActive(true);
    // Refreshing here cuts the hole for the new target without waiting for LateUpdate.
    view->Refresh();
}

// Does nothing while an instance exists. Otherwise it instantiates the template and adds the
// components it lacks, so a template may carry them already or leave them out.
void GuideSpotlightView::EnsureInstance() {
    if (sInstance) return;
    Canvas* root = QZUtils::RootCanvas();
    SceneObject* overlay = QZUtils::Instantiate(sTemplatePath, root ? &root->transform() : nullptr);
    GuideSpotlightView* view = overlay->GetComponent<GuideSpotlightView>();
    if (!view) view = overlay->AddComponent<GuideSpotlightView>();
    sInstance = view;
    view->mRect = dynamic_cast<RectTransform*>(&overlay->transform());

    Canvas* canvas = overlay->GetComponent<Canvas>();
    if (!canvas) canvas = overlay->AddComponent<Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(DimmerSortingOrder);

    // References set in the template win; the search by name is the fallback.
    if (!view->dimmer) view->dimmer = QZUtils::FindComponent<Image>(overlay, "Dimmer");
    if (!view->ring)
        if (SceneObject* ringObject = QZUtils::FindObjectByName(overlay, "Ring"))
            view->ring = dynamic_cast<RectTransform*>(&ringObject->transform());
    view->BindHand();

    if (Image* dim = view->dimmer.Get()) {
        dim->setType(ImageType::Simple);
        dim->setRaycastTarget(true);
        // Dimmed pixels have an alpha of 191 / 255, about 0.75, and hole pixels 0, so this
        // threshold lies between the two.
        dim->setAlphaHitTestMinimumThreshold(0.1f);
        auto* filter = dim->object().GetComponent<GuideSpotlightHoleRaycastFilter>();
        if (!filter) filter = dim->object().AddComponent<GuideSpotlightHoleRaycastFilter>();
        view->mRaycastFilter = filter;
    }
    // Refresh measures against this rect and may run right after this call, so the layout is
    // settled first.
    if (RectTransform* rect = view->mRect.Get()) LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// Finds the hand and puts it on a canvas of its own, sorted at 620 against the dimmer's 500, so
// that it draws above the dimming. When no hand is found mHandRect stays null, and EnsureHand
// searches again on its next call.
void GuideSpotlightView::BindHand() {
    RectTransform* handRect = hand.Get();
    if (!handRect)
        if (SceneObject* found = QZUtils::FindObjectByName(&object(), "GuideHand"))
            handRect = dynamic_cast<RectTransform*>(&found->transform());
    mHandRect = handRect;
    if (!handRect) return;
    SceneObject& handObject = handRect->object();
    Canvas* canvas = handObject.GetComponent<Canvas>();
    if (!canvas) canvas = handObject.AddComponent<Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(HandSortingOrder);
    // The hand lies over the hole and would otherwise catch the tap meant for the target.
    if (Image* image = handObject.GetComponent<Image>()) image->setRaycastTarget(false);
    if (!handObject.GetComponent<GuideHandView>()) handObject.AddComponent<GuideHandView>();
}

SceneObject* GuideSpotlightView::EnsureHand() {
    if (!mHandRect) BindHand();
    RectTransform* handRect = mHandRect.Get();
    return handRect ? &handRect->object() : nullptr;
}

SceneObject* GuideSpotlightView::GetOrCreateHand() {
    EnsureInstance();
    GuideSpotlightView* view = sInstance.Get();
    return view ? view->EnsureHand() : nullptr;
}

bool GuideSpotlightView::IsTargetValid(const Transform* target) {
    // Uses the state in the hierarchy, so a target under a disabled parent counts as gone too.
    return target && target->object().activeInHierarchy() && !target->object().IsDestroying();
}

// Recomputes the hole from the target's present corners. It leaves the last hole in place when the
// target has no RectTransform or the overlay is incomplete.
void GuideSpotlightView::Refresh() {
    Transform* target = mTarget.Get();
    auto* targetRect = dynamic_cast<RectTransform*>(target);
    RectTransform* overlay = mRect.Get();
    if (!targetRect || !dimmer || !overlay) return;

    Canvas* root = QZUtils::RootCanvas();
    const std::optional<CameraView> camera = root ? root->eventCamera() : std::nullopt;

    Vec3 corners[4];
    targetRect->GetWorldCorners(corners);
    Vec2 min{0.0f, 0.0f};
    Vec2 max{0.0f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        const Vec2 screen = RectTransformUtility::WorldToScreenPoint(camera, corners[i]);
        Vec2 local;
        // A corner that does not land on the overlay keeps the hole where it was.
        if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*overlay, screen, camera, local))
            return;
        // The first corner seeds the bounds; starting from zero would stretch the box to the
        // overlay's origin. Taking the minimum and maximum also covers rotated targets.
        min = i == 0 ? local : Vec2::Min(min, local);
        max = i == 0 ? local : Vec2::Max(max, local);
    }
    const Vec2 centre = (min + max) * 0.5f;
    const float diagonal = (max - min).Magnitude();
    // With the default padding and scale, a 60 by 80 target has a diagonal of 100 and gets a
    // radius of (51 + 4) * 0.5 = 27.5.
    const float radius = (diagonal / 2.0f * 1.02f + holeRadiusPadding) * holeRadiusScale;

    if (GuideSpotlightHoleRaycastFilter* filter = mRaycastFilter.Get()) filter->SetHoleCenter(centre, radius);
    if (RectTransform* ringRect = ring.Get()) {
        ringRect->object().SetActive(true);
        ringRect->setAnchoredPosition(centre);
        if (Image* ringImage = ringRect->object().GetComponent<Image>()) {
            ringImage->setEnabled(false);
            ringImage->setRaycastTarget(false);
        }
        ringRect->SetAsLastSibling();
    }

    const Rect area = overlay->rect();
    const float aspect = area.height > 0.0f ? area.width / area.height : 1.0f;
    // Turns the local centre into a 0 to 1 fraction of the overlay: x = 0 in a 1080 wide rect
    // starting at -540 gives 0.5.
    const Vec2 centerUv{area.width != 0.0f ? (centre.x - area.xMin()) / area.width : 0.0f,
                        area.height != 0.0f ? (centre.y - area.yMin()) / area.height : 0.0f};
    const float side = std::min(area.width, area.height);
    RebuildMaskIfNeeded(centerUv, side > 0.0f ? radius / side : 0.0f, aspect);
}

// Draws the mask at a fixed width, with a height that follows the overlay's aspect: an aspect of
// 0.5 gives 512 by 1024 pixels. Very wide overlays stop at a height of 128.
void GuideSpotlightView::RebuildMaskIfNeeded(Vec2 centerUv, float radiusUv, float aspect) {
    // lrint rounds halves to even under the default rounding mode.
    const int height = std::max(128, int(std::lrint(MaskWidth / aspect)));
    // Refresh comes here every frame, and filling the texture touches every pixel, so an unchanged
    // hole ends here.
    if ((centerUv - mLastCenterUv).SqrMagnitude() < 1e-10f && Maths::Approximately(radiusUv, mLastRadiusUv) &&
        height == mLastMaskHeight)
        return;
    mLastCenterUv = centerUv;
    mLastRadiusUv = radiusUv;
    mLastMaskHeight = height;

    // A new size needs a new texture, and the sprite made from the old one goes with it. At the
    // same size both are reused and only the pixels change.
    if (!mMaskTexture || mMaskTexture->width() != MaskWidth || mMaskTexture->height() != height) {
        mMaskSprite.reset();
        mMaskTexture = std::make_shared<PixelTexture>("GuideSpotlightMask", MaskWidth, height);
    }
    const float holeRadius = (float(MaskWidth) / float(height)) * radiusUv;
    const float holeRadius2 = holeRadius * holeRadius;
    const Rgba32 clear{0, 0, 0, 0};
    const Rgba32 dim{0, 0, 0, DimAlpha};
    for (int i = 0; i < height; ++i) {
        const float v = (float(i) + 0.5f) / float(height);
        const float dy = v - centerUv.y;
        for (int j = 0; j < MaskWidth; ++j) {
            const float u = (float(j) + 0.5f) / float(MaskWidth);
            // u runs over the width and v over the height. Scaling by the aspect puts both
            // distances in units of the height; without it the hole would be an ellipse.
            const float dx = (u - centerUv.x) * aspect;
            mMaskTexture->SetPixel(j, i, dx * dx + dy * dy <= holeRadius2 ? clear : dim);
        }
    }
    mMaskTexture->Apply();
    if (!mMaskSprite)
        mMaskSprite = Sprite::Create(mMaskTexture, Rect(0.0f, 0.0f, float(MaskWidth), float(height)));
    if (Image* dim = dimmer.Get()) {
        dim->setSprite(mMaskSprite);
        // A white tint leaves the darkness to the mask's own alpha.
        dim->setColor(Color::White());
    }
}

void GuideSpotlightView::LateUpdate(float) {
    if (IsTargetValid(mTarget.Get()))
        Refresh();
    else
        Hide();
}

void GuideSpotlightView::Hide() {
    GuideSpotlightView* view = sInstance.Get();
    if (!view || sHiding) return;
    view->mTarget.Reset();
    // No real hole has these values, so the next Show redraws the mask even for the same spot.
    view->mLastCenterUv = {-1.0f, -1.0f};
    view->mLastRadiusUv = -1.0f;
    if (!view->object().activeSelf()) return;
    // Deactivating runs OnDisable on the children, and one of them may call Hide again. The flag
    // turns that call away, and it is cleared on an exception too, or every later Hide would
    // return early.
    sHiding = true;
    try {
        view->object().SetActive(false);
    } catch (...) {
        sHiding = false;
        throw;
    }
    sHiding = false;
}

void GuideSpotlightView::OnDestroy() {
    // Takes the sprite off the dimmer only if it is the mask made here, before the mask is
    // released.
    if (Image* dim = dimmer.Get())
        if (dim->sprite() == mMaskSprite) dim->setSprite(nullptr);
    mMaskSprite.reset();
    mMaskTexture.reset();
    // Another instance may be the recorded one by now, and it must stay recorded.
    if (sInstance == this) sInstance.Reset();
}
