/*
 * Runs a chest that waits unseen, falls from above the parent to a landing point and can be
 * touched from the start of the fall. ResetState begins a wait that ends in StartDrop, and a touch
 * sets the next time, returns the chest to waiting and raises onClick. KillDrop goes before each
 * restart, so at most one wait or fall is pending. The next show time is static and therefore
 * carries over from one chest to the next.
 */
#include "game/lobby/GameSceneAirdropGiftbox.h"

#include <algorithm>

#include "engine/anim/Skeleton2DData.h"
#include "engine/anim/SkeletonAnimation2D.h"
#include "engine/core/HostStatics.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/UiPointerEvents.h"

// Puts the shared schedule back to 120 seconds on the real-time clock, since a static value would
// otherwise keep its last setting.
const bool GameSceneAirdropGiftbox::sResetRegistered = HostStatics::Add([] { sNextShowTime = 120.0f; });

GameSceneAirdropGiftbox* GameSceneAirdropGiftbox::Create(Transform* parent) {
    SceneObject* chest = QZUtils::Instantiate(sTemplatePath, parent);
    return chest->AddComponent<GameSceneAirdropGiftbox>();
}

void GameSceneAirdropGiftbox::OnCreate() {
    UiPointerEvents* events = object().GetComponent<UiPointerEvents>();
    if (!events) events = object().AddComponent<UiPointerEvents>();
    events->onPointerDown.Add([this](const PointerEventData& data) { OnTouchBegin(data); });
    if (Transform* body = transform().FindDepthFirst("BX", true))
        mChestRect = dynamic_cast<RectTransform*>(body);
    // Must be found before ResetState, which hides the chest through this group.
    mGroup = object().GetComponent<CanvasGroup>();
    PlayChest();
    ResetState();
}

void GameSceneAirdropGiftbox::OnDestroy() {
    KillDrop();
}

SceneObject* GameSceneAirdropGiftbox::Child(const char* name) {
    // Only "giftTop" is asked for more than once; it is looked up once and kept.
    if (!mGiftTopLooked) {
        // A miss is remembered too, so a chest without this node is searched only once.
        mGiftTop = QZUtils::FindObjectByNameInAllChildren(&object(), name);
        mGiftTopLooked = true;
    }
    return mGiftTop.Get();
}

void GameSceneAirdropGiftbox::PlayChest() {
    auto* skeleton = GetComponentInChildren<SkeletonAnimation2D>(true);
    if (!skeleton) return;
    skeleton->setUnscaledTime(true);
    if (!skeleton->IsValid()) skeleton->Initialize();
    if (!skeleton->hasAnimationState() || !skeleton->data() || skeleton->data()->animations().empty()) return;
    // Loops the first animation in the skeleton's data, whatever its name, and on unscaled time so
    // that a paused game does not freeze it.
    skeleton->SetAnimation(0, skeleton->data()->animations().front().name, true);
}

// Can be called at any time, also with nothing running. Clearing the handles keeps a finished or
// killed tween from being addressed again.
void GameSceneAirdropGiftbox::KillDrop() {
    if (mWaitTween.IsActive()) mWaitTween.Kill();
    if (mDropTween.IsActive()) mDropTween.Kill();
    mWaitTween = TweenHandle();
    mDropTween = TweenHandle();
    Tweens::KillTarget(transform());
}

// Hides by transparency instead of deactivating, so the object stays active while it waits.
void GameSceneAirdropGiftbox::SetTouchable(bool touchable) {
    if (CanvasGroup* group = mGroup.Get()) {
        group->setAlpha(touchable ? 1.0f : 0.0f);
        group->setBlocksRaycasts(touchable);
        group->setInteractable(touchable);
    }
}

void GameSceneAirdropGiftbox::ResetState() {
    KillDrop();
    if (SceneObject* top = Child("giftTop")) top->SetActive(true);
    SetTouchable(false);
    const float now = float(Time::realtimeSinceStartup());
    // With the next time at 120 and the clock at 45 the wait is 75 seconds, if the limits allow
    // it. A time already past gives a negative number, which is raised to the minimum.
    const float wait = std::clamp(sNextShowTime - now, sMinWaitSeconds, sMaxWaitSeconds);
    // Delayed calls by name count game time; the chest waits on real time.
    mWaitTween = Tweens::DelayedCall(wait,
                                     [this] {
                                         mWaitTween = TweenHandle();
                                         StartDrop();
                                     })
                     .SetUnscaledTime()
                     .SetTarget(this);
}

void GameSceneAirdropGiftbox::StartDrop() {
    // Brings the layout up to date first, because the parent's size is measured just below.
    Canvas::ForceUpdateCanvases(world());
    auto* root = dynamic_cast<RectTransform*>(&transform());
    if (!root) return;
    RectTransform* parent = root->parentRectTransform();
    const Rect area = parent ? parent->rect() : Rect();
    const bool tall = parent && area.height > 1.0f;
    const bool wide = parent && area.width > 1.0f;
    // Starts 400 units above the parent's top edge. A centred parent 1920 high gives -960 + 1920 +
    // 400 = 1360, the same as the fallback used without a usable height.
    const float startY = tall ? area.yMin() + area.height + 400.0f : 1360.0f;
    // Keeps the random start 80 units inside each side: a width of 1090 gives 465 either way, and
    // a width below 160 gives 0.
    const float range = wide ? std::max(0.0f, area.width / 2 - 80.0f) : 300.0f;
    // The landing point is laid out for 1090 by 1920 and scales with the parent on each axis
    // separately.
    const Vec2 landing(DesignLanding.x * (wide ? area.width : 1090.0f) / 1090.0f,
                       DesignLanding.y * (tall ? area.height : 1920.0f) / 1920.0f);
    const RectTransform* body = mChestRect.Get();
    // The tween moves the root, but the body should reach the landing point, so the body's offset
    // is taken off. Landing at (100, -300) with the body at (20, 50) sends the root to (80, -350).
    const Vec2 end = landing - (body ? body->anchoredPosition() : Vec2::Zero());

    root->setAnchoredPosition(Vec2(Random::Global().Range(-range, range), startY));
    // Shown only after the root is at its start, so the chest does not flash at its old place.
    SetTouchable(true);
    mDropTween = Tweens::To<Vec2>([root] { return root->anchoredPosition(); },
                                  [root](Vec2 v) { root->setAnchoredPosition(v); }, end, sDropSeconds)
                     .SetEase(Ease::Linear)
                     .SetUnscaledTime()
                     .SetTarget(root)
                     .OnComplete([this] {
                         mDropTween = TweenHandle();
                         if (SceneObject* top = Child("giftTop")) top->SetActive(false);
                     });
}

void GameSceneAirdropGiftbox::OnTouchBegin(const PointerEventData&) {
    // Must be set before ResetState, which computes the new wait from it.
    sNextShowTime = float(Time::realtimeSinceStartup()) + cDisplayInterval;
    ResetState();
    onClick.Raise();
}

void GameSceneAirdropGiftbox::Show() {
    object().SetActive(true);
    ResetState();
}

void GameSceneAirdropGiftbox::Hide() {
    // Also cancels a pending wait, so no fall starts while the chest is hidden; Show begins a new
    // wait from the unchanged schedule.
    KillDrop();
    object().SetActive(false);
}

// Skips the wait without touching the shared schedule. The pending wait is cancelled first, or it
// would start a second fall later.
void GameSceneAirdropGiftbox::ForceDropNow() {
    object().SetActive(true);
    KillDrop();
    if (SceneObject* top = Child("giftTop")) top->SetActive(true);
    PlayChest();
    StartDrop();
}
