/*
 * Runs one urgent task on the HUD, from the announcement to the payout. Create finds or adds the
 * panel and calls Init, which makes the UrgentTask and picks one of two displays for it. With both
 * HUD nodes present, Announce slides a banner through and its completion callback reveals the
 * card; otherwise RunLegacyEntry animates the older nodes. Excute and TakeRewards branch on the
 * same hudMode flag, so both need Init to have run with a row and do nothing without a task.
 */
#include "game/race/UrgentTaskPanel.h"

#include "engine/core/InvalidOperation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/UiAtlas.h"
#include "game/data/GameManager.h"
#include "game/data/tables/UrgentTaskTemplate.h"
#include "game/race/GameSceneLevelInfo.h"

namespace {
constexpr const char* sMissingNode = "InGameHud UrgentTask node is required for UrgentTaskPanel.";
constexpr float sSlide = 1200.0f;  // canvas units the banner enters from and leaves to
constexpr float sSlideSeconds = 0.3f;
constexpr float sStaySeconds = 2.0f;  // from the start, not from the end of the slide in
constexpr float sStripeSeconds = 1.0f;
constexpr float sLine1Scroll = 2.0f;  // texture widths per stripe loop
constexpr float sLine2Scroll = -3.0f;

// Null for a null node and also for a node whose transform is not a RectTransform, so callers test
// only the result.
RectTransform* RectOf(SceneObject* node) {
    return node ? dynamic_cast<RectTransform*>(&node->transform()) : nullptr;
}

void SetActive(SceneObject* node, bool active) {
    if (node) node->SetActive(active);
}

/// The first node of that name below `root` in plain depth-first order, inactive ones included.
template <class T> T* FindDepthFirst(SceneObject& root, std::string_view name) {
    // Only the first match is examined: if that node lacks a T the result is null, even when a
    // later node of the same name has one.
    Transform* found = root.transform().FindDepthFirst(name, true);
    return found ? found->object().GetComponent<T>() : nullptr;
}

// Animates x alone. The current y is read again at each step, so a change of y during the slide is
// kept. SetTarget ties the tween to the rect, which is how Announce can end it through KillTarget.
TweenHandle SlideX(RectTransform& rect, float x, float seconds) {
    RectTransform* moving = &rect;
    return Tweens::To<float>(
               [moving] { return moving->anchoredPosition().x; },
               [moving](float v) { moving->setAnchoredPosition(Vec2(v, moving->anchoredPosition().y)); }, x,
               seconds)
        .SetTarget(moving);
}

// Endless scroll of the texture's x offset. Incremental loops continue from where the last one
// ended: from 0 with a step of 2 the offset runs 0 to 2, then 2 to 4, without jumping back. Linear
// easing keeps the speed even across the loop boundary.
TweenHandle ScrollStripe(RawImage& stripe, float by) {
    RawImage* scrolling = &stripe;
    return Tweens::To<float>([scrolling] { return scrolling->uvRect().x; },
                             [scrolling](float x) {
                                 Rect uv = scrolling->uvRect();
                                 uv.x = x;
                                 scrolling->setUvRect(uv);
                             },
                             stripe.uvRect().x + by, sStripeSeconds)
        .SetTarget(scrolling)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
}
}  // namespace

UrgentTaskPanel* UrgentTaskPanel::Create(std::shared_ptr<UrgentTaskTemplate> row) {
    Canvas* canvas = QZUtils::RootCanvas();
    GameSceneLevelInfo* hud =
        canvas ? canvas->object().GetComponentInChildren<GameSceneLevelInfo>(true) : nullptr;
    // All requirements are checked before the component is added, so a failed call leaves the HUD
    // as it was.
    if (!hud || !hud->packed() || !QZUtils::FindObjectByNameInAllChildren(&hud->object(), "UrgentTask"))
        throw InvalidOperation(sMissingNode);
    // An existing panel is used again, so a HUD keeps one panel and Init has to cope with nodes
    // and state from an earlier task.
    UrgentTaskPanel* panel = hud->object().GetComponent<UrgentTaskPanel>();
    if (!panel) panel = hud->object().AddComponent<UrgentTaskPanel>();
    panel->Init(std::move(row));
    return panel;
}

// Needs mUrgentTask to be set; Init and Excute both make sure of that before calling.
std::string UrgentTaskPanel::BannerText() const {
    return mUrgentTask->description() + "  " + mUrgentTask->progress();
}

// A null row returns at once and leaves an earlier task and its display untouched. Otherwise the
// order matters: nodes are found first, the mode follows from them, the task is created, and only
// then are the texts filled, since they read the task.
void UrgentTaskPanel::Init(std::shared_ptr<UrgentTaskTemplate> row) {
    if (!row) return;
    hudRoot = Node("UrgentTask");
    hudText = NodeComponent<Text>("UrgentTaskText");
    hudMode = hudRoot && hudText;
    // Copied before the row is moved into the task on the next line; after that `row` is empty.
    const std::string icon = row->icon;
    mUrgentTask = std::make_unique<UrgentTask>(std::move(row));
    if (!hudMode) {
        RunLegacyEntry();
        return;
    }

    mDesc = hudText;
    SetActive(Node("UrgentTaskCard_1"), false);
    hudCard = Node("UrgentTaskCard");
    if (SceneObject* card = hudCard.Get()) {
        hudIcon = FindDepthFirst<Image>(*card, "UrgentTaskIcon");
        hudProgressText = FindDepthFirst<Text>(*card, "UrgentTaskProgressText");
        Transform* done = card->transform().FindDepthFirst("UrgentTaskGetted", true);
        hudGetted = done ? &done->object() : nullptr;
    }
    // Taken only while no banner is known. A later Init may come in mid-slide, and reading the
    // position then would store an off-screen point as home.
    if (!hudBanner) {
        SceneObject* bg = QZUtils::FindObjectByName(hudRoot.Get(), "UrgentTaskBg");
        // Without a separate background node the root itself is what slides.
        hudBanner = RectOf(bg ? bg : hudRoot.Get());
        if (RectTransform* banner = hudBanner.Get()) {
            hudBannerHome = banner->anchoredPosition();
            if (auto* image = banner->object().GetComponent<Image>()) image->setRaycastTarget(false);
        }
        hudText->setRaycastTarget(false);
    }

    if (Image* image = hudIcon.Get()) image->setSprite(UiAtlas::GetSprite(icon));
    if (Text* progress = hudProgressText.Get()) {
        progress->setText(mUrgentTask->progress());
        progress->object().SetActive(true);
    }
    // Undoes what a completed earlier task left behind: the done mark goes, as the progress text
    // came back above. The card stays hidden until the banner has left.
    SetActive(hudGetted.Get(), false);
    SetActive(hudCard.Get(), false);
    // The banner's completion callback switches the root off, so each new announcement has to
    // switch it on again.
    hudRoot->SetActive(true);
    hudText->setText(BannerText());
    Announce();
}

// With home x at 0 the banner starts at -1200, reaches 0 after 0.3 s, rests for 1.7 s, leaves at
// 2.0 s and arrives at 1200 at 2.3 s. Both slides use unscaled time, so they go on while the
// game's time scale is 0.
void UrgentTaskPanel::Announce() {
    RectTransform* banner = hudBanner.Get();
    SceneObject* root = hudRoot.Get();
    if (!banner || !root) return;
    // Anything still sliding lands first, so the new slides start from rest.
    Tweens::KillTarget(*banner, true);
    Tweens::KillTarget(root->transform(), true);
    root->transform().setLocalScale(Vec3::One());
    const Vec2 home = hudBannerHome;
    banner->setAnchoredPosition(Vec2(home.x - sSlide, banner->anchoredPosition().y));
    SlideX(*banner, home.x, sSlideSeconds).SetEase(Ease::OutSine).SetUnscaledTime();
    // The callback fires seconds later, when the panel may be gone, so it holds a Ref and checks
    // it instead of using `this`.
    Ref<UrgentTaskPanel> self = this;
    SlideX(*banner, home.x + sSlide, sSlideSeconds)
        .SetEase(Ease::InSine)
        .SetDelay(sStaySeconds)
        .SetUnscaledTime()
        .OnComplete([self, home] {
            UrgentTaskPanel* panel = self.Get();
            if (!panel) return;
            // Hidden first, then put back home, so the jump back across the canvas does not show.
            SetActive(panel->hudRoot.Get(), false);
            if (RectTransform* rect = panel->hudBanner.Get())
                rect->setAnchoredPosition(Vec2(home.x, rect->anchoredPosition().y));
            SetActive(panel->hudCard.Get(), true);
        });
}

void UrgentTaskPanel::RunLegacyEntry() {
    const auto& row = mUrgentTask->taskTemplate();
    if (auto* line = NodeComponent<RawImage>("line1")) ScrollStripe(*line, sLine1Scroll);
    if (auto* line = NodeComponent<RawImage>("line2")) ScrollStripe(*line, sLine2Scroll);
    mDesc = NodeComponent<Text>("desc");
    if (Text* desc = mDesc.Get()) desc->setText(mUrgentTask->description());
    if (auto* image = NodeComponent<Image>("icon")) image->setSprite(UiAtlas::GetSprite(row->icon));
    if (auto* progress = NodeComponent<Text>("progress")) progress->setText(mUrgentTask->progress());
    if (auto* done = NodeComponent<RawImage>("getted")) done->setColor(Color(1, 1, 1, 0));
    SceneObject* thumbnail = Node("thumbnail");
    if (thumbnail) thumbnail->transform().setLocalScale(Vec3::Zero());

    RectTransform* entry = RectOf(Node("entry"));
    if (!entry) return;
    // The entry starts 1200 to the left of its layout position, but both slides go to absolute x
    // values: 0, then 1200.
    entry->setAnchoredPosition(entry->anchoredPosition() - Vec2(sSlide, 0.0f));
    SlideX(*entry, 0.0f, sSlideSeconds).SetEase(Ease::OutSine);
    // The callback holds the two nodes rather than the panel, so it works without the panel, and
    // either node may have gone by then.
    Ref<SceneObject> sliding = &entry->object();
    Ref<SceneObject> card = thumbnail;
    SlideX(*entry, sSlide, sSlideSeconds)
        .SetEase(Ease::InSine)
        .SetDelay(sStaySeconds)
        .OnComplete([sliding, card] {
            if (SceneObject* grown = card.Get())
                Tweens::Scale(grown->transform(), 1.0f, sSlideSeconds).SetEase(Ease::OutBack);
            if (SceneObject* gone = sliding.Get()) gone->world().Destroy(gone);
        });
}

// The task itself decides whether the step counts; the display changes only when it returns true.
// On completion the progress text gives way to the done mark in both modes.
void UrgentTaskPanel::Excute(UrgentTaskType type) {
    UrgentTask* task = mUrgentTask.get();
    if (!task || !task->Excute(type)) return;
    const bool completed = task->state() == UrgentTask::State::completed;
    if (hudMode) {
        if (Text* banner = hudText.Get()) banner->setText(BannerText());
        if (Text* progress = hudProgressText.Get()) {
            progress->setText(task->progress());
            if (completed) progress->object().SetActive(false);
        }
        if (completed) SetActive(hudGetted.Get(), true);
        return;
    }
    if (auto* progress = NodeComponent<Text>("progress")) {
        // A punch still running is brought to its end first, so the new one starts from the rest
        // rotation and quick steps do not leave the text tilted.
        Tweens::KillTarget(progress->transform(), true);
        Tweens::PunchRotation(progress->transform(), Vec3(0, 0, 16), 1.0f, 10, 1.0f);
        progress->setText(task->progress());
        if (completed) progress->object().SetActive(false);
    }
    if (!completed) return;
    if (RectTransform* thumbnail = RectOf(Node("thumbnail"))) {
        RectTransform* growing = thumbnail;
        // Only the height grows, to 200; the width is passed through unchanged.
        Tweens::To<Vec2>([growing] { return growing->sizeDelta(); },
                         [growing](Vec2 v) { growing->setSizeDelta(v); },
                         Vec2(thumbnail->sizeDelta().x, 200.0f), sSlideSeconds)
            .SetTarget(growing)
            .SetEase(Ease::OutBack);
    }
    // RunLegacyEntry left this mark at alpha 0. Its fade and its bounce both wait 0.3 s, the time
    // the thumbnail takes to grow.
    if (auto* done = NodeComponent<RawImage>("getted")) {
        Tweens::Property(*done, &RawImage::color, &RawImage::setColor, Color(1, 1, 1, 1), 0.15f)
            .SetDelay(0.3f);
        done->transform().setLocalScale(Vec3::Zero());
        Tweens::Scale(done->transform(), 1.0f, 0.6f).SetDelay(0.3f).SetEase(Ease::OutBounce);
    }
}

// Call once per task: the task stays in place afterwards, and each call on a completed one adds
// the gems and sends the event again.
void UrgentTaskPanel::TakeRewards() {
    const UrgentTask* task = mUrgentTask.get();
    if (!task) return;
    const auto& row = task->taskTemplate();
    EventParameters fields = EventParameters::object();
    if (task->state() == UrgentTask::State::completed) {
        // The gems fly from what the player sees: the card, the root when there is no card, or the
        // legacy thumbnail. This comes before those nodes are hidden below.
        SceneObject* from = hudMode ? (hudCard ? hudCard.Get() : hudRoot.Get()) : Node("thumbnail");
        GameManager::FlyGemFrom(from ? &from->transform() : nullptr);
        GameManager::AddGem(row->gemRewardCount, "UrgentTask");
        fields["result"] = "success";
        fields["percentage"] = 1;
    } else {
        fields["result"] = "fail";
        // Both sides are cast so that the division keeps its fraction: 3 of 5 reports 0.6.
        fields["percentage"] = float(task->instanceValue()) / float(row->value);
    }
    fields["percentage_desc"] = task->progress();
    if (hudMode) {
        SetActive(hudRoot.Get(), false);
        SetActive(hudCard.Get(), false);
    } else {
        SetActive(Node("thumbnail"), false);
    }
    GameManager::Track("gt_urgent_task", std::move(fields));
}

// Looks the node up by name rather than through hudRoot, so it does not depend on Init having run.
void UrgentTaskPanel::SetActiveHud(bool active) {
    SetActive(Node("UrgentTask"), active);
}
