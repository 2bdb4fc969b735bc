/*
 * Shows a timed full-screen notice and reports when it is over. Show builds the canvas, the panel
 * and a tween sequence whose end calls Complete, which closes the notice unless it is to stay and
 * then runs the callback. The callback runs at most once: Complete takes it out before using it,
 * while Close and OnDestroy drop it. Closing early therefore ends the notice without calling back.
 */
#include "game/startup/HealthyGamingNoticePanel.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
constexpr float sWaitSeconds = 0.3f;
constexpr float sFadeSeconds = 0.3f;
// The whole run takes 0.3 + 0.3 + 2.4 + 0.3 = 3.3 seconds, or 3.0 when the notice stays visible
// and skips the last fade.
constexpr float sHoldSeconds = 2.4f;
}  // namespace

HealthyGamingNoticePanel* HealthyGamingNoticePanel::Show(std::function<void()> callback, bool keepVisible) {
    const std::shared_ptr<ObjectTemplate> layout = Templates::Load(sPrefabPath);
    if (!layout) {
        Log::Error("[HealthyGamingNotice] Missing prefab: {}", sPrefabPath);
        // The caller hears back even when nothing can be shown, so a flow waiting for the notice
        // goes on.
        if (callback) callback();
        return nullptr;
    }
    World& world = World::Current();
    SceneObject* canvasObject =
        &Canvas::CreateOverlay(world, "HealthyGamingNoticeCanvas", sSortingOrder, Vec2(1090.0f, 1920.0f),
                               ScreenMatchMode::MatchWidthOrHeight, 1.0f)
             ->object();

    SceneObject* instance = Templates::Instantiate(*layout, &canvasObject->transform());
    if (!instance) {
        world.DestroyImmediate(canvasObject);
        Log::Error("[HealthyGamingNotice] Missing prefab: {}", sPrefabPath);
        if (callback) callback();
        return nullptr;
    }
    instance->setName(layout->instanceName());
    instance->SetActive(true);

    // Invisible at first, and blocking: the notice swallows touches while it exists.
    CanvasGroup* group = instance->GetComponent<CanvasGroup>();
    if (!group) group = instance->AddComponent<CanvasGroup>();
    group->setAlpha(0.0f);
    group->setInteractable(false);
    group->setBlocksRaycasts(true);

    auto* panel = instance->AddComponent<HealthyGamingNoticePanel>();
    panel->mCanvasObject = canvasObject;
    panel->mOnCompleted = std::move(callback);
    panel->mKeepVisible = keepVisible;

    // Keep the authored crop of the text.
    if (Text* text = instance->GetComponentInChildren<Text>(true)) {
        Transform* parent = text->transform().parent();
        if (parent && dynamic_cast<RectTransform*>(parent) && !parent->object().GetComponent<RectMask>())
            parent->object().AddComponent<RectMask>();
    }

    SequenceHandle sequence = Tweens::NewSequence();
    sequence.AppendInterval(sWaitSeconds);
    sequence.Append(
        Tweens::Property(*group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, 1.0f, sFadeSeconds));
    sequence.AppendInterval(sHoldSeconds);
    if (!keepVisible)
        sequence.Append(
            Tweens::Property(*group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, 0.0f, sFadeSeconds));
    // A game paused through its time scale would otherwise hold the notice up and its callback
    // back.
    sequence.SetUnscaledTime();
    sequence.SetTarget(panel);
    sequence.OnComplete([panel] { panel->Complete(); });  // killed with the panel, so it is alive here
    panel->mPlayback = sequence;
    return panel;
}

void HealthyGamingNoticePanel::Complete() {
    // Taken into a local because Close clears the member. The callback runs last, when the notice
    // is already closed and the panel's members are no longer needed.
    std::function<void()> callback = std::move(mOnCompleted);
    mOnCompleted = nullptr;
    if (!mKeepVisible) Close();
    if (callback) callback();
}

void HealthyGamingNoticePanel::Close() {
    mOnCompleted = nullptr;
    mPlayback.Kill(false);
    if (SceneObject* canvas = mCanvasObject.Get()) {
        // Hidden first, so the notice stops showing and taking touches even if the destruction
        // takes effect later.
        canvas->SetActive(false);
        world().Destroy(canvas);
    }
}

void HealthyGamingNoticePanel::OnDestroy() {
    // Destroyed some other way (its canvas, a scene load): no callback may reach it.
    mPlayback.Kill(false);
    mOnCompleted = nullptr;
}
