// The HUD during the race: progress, chests, rank, the boss header, hints, pause and visibility.
#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/shell/CustomButton.h"
#include "game/data/GameManager.h"
#include "game/data/ThemeManager.h"
#include "game/data/tables/BossTemplate.h"
#include "game/race/GameSceneLevelInfo.h"
#include "game/riders/Boss.h"
#include "game/riders/MotorcycleHost.h"
#include "game/world/GameWorldMap.h"
#include "game/world/MapElementGem.h"

namespace {
constexpr const char* sChestName = "game_box";
constexpr Vec2 sChestSize{63.0f, 61.0f};
constexpr float sChestRise = 40.0f;             // canvas units above the fill
constexpr float sLongestPlausibleLevel = 1e6f;  // a race length past this means no finish
constexpr Vec3 sRankPunch{12.0f, 0.0f, 0.0f};
constexpr float sPunchSeconds = 1.0f;
constexpr Vec3 sBossHpPunch{0.0f, 12.0f, 0.0f};
constexpr float sHintDelay = 0.3f;
constexpr float sHintFlashSeconds = 0.15f;
// Six loops of 0.15 s make 0.9 s of flashing, so a change to either number also moves the
// challenge hint's fade-out, which waits for the flash to end.
constexpr int sHintFlashLoops = 6;
constexpr float sHintFadeInSeconds = 0.3f;
constexpr float sHintFadeOutSeconds = 0.15f;
constexpr float sHintStaySeconds = 5.0f;
constexpr float sHintChallengeStaySeconds = 1.0f;

// Accepts null, so the result of a Node() lookup can be passed straight in and a layout without
// that node is simply skipped.
void SetActive(SceneObject* node, bool active) {
    if (node) node->SetActive(active);
}

// Leaves fades already running on the group alone. ShowTips relies on this to queue a fade-in and
// a later fade-out together; whoever wants a fresh start calls KillTarget first.
TweenHandle Fade(CanvasGroup& group, float alpha, float duration, float delay, bool unscaled) {
    return Tweens::Property(group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, alpha, duration)
        .SetEase(Ease::Linear)
        .SetDelay(delay)
        .SetUnscaledTime(unscaled);
}
}  // namespace

void GameSceneLevelInfo::Play() {
    for (const char* name : {"launchNode", "challengeNode", "newyearBeastNode"})
        SetActive(Node(name), false);
    SetActive(Node("inGameNode"), true);
    SetActive(combatButtons.Get(), true);
    SetActive(aimButton.Get(), false);
    SetActive(gunBar.Get(), false);
    if (CustomButton* pause = pauseButton.Get()) pause->object().SetActive(true);
    // A boss level swaps the progress bar and its texts for the boss header and returns before
    // BuildChests, so it gets no chest icons.
    if (mLevelType == LevelType::boss) {
        SetActive(Node("bossNode"), true);
        for (const char* name : {"gameProgressBg", "gameProgress", "levelIndex", "description"})
            SetActive(Node(name), false);
        if (Text* title = NodeComponent<Text>("bossTitle")) title->setText(GameManager::GetText("@20002"));
        return;
    }
    SetActive(Node("bossNode"), false);
    // May do nothing yet if the map's elements are not ready; RefreshRace calls it again until
    // chestsBuilt is set.
    BuildChests();
}

void GameSceneLevelInfo::Update(float dt) {
    (void)dt;
    RefreshRace();
}

void GameSceneLevelInfo::LateUpdate(float dt) {
    (void)dt;
    // The refit first, so the aim button is placed on this frame's layout.
    RefreshPackedHudLayout();
    FollowTreasureAim();
}

// Polled every frame. The boss health and the rank are compared with the last value shown, so
// their punches start on a change and not on each frame.
void GameSceneLevelInfo::RefreshRace() {
    if (mLevelType == LevelType::boss) {
        Boss* current = boss.Get();
        if (!current) {
            if (Image* fill = NodeComponent<Image>("bossHp")) fill->setFillAmount(0.0f);
            // Resetting to -1 makes the next boss's health count as a change, so its bar is drawn
            // even if it has the same health as the last one.
            mLastBossHP = -1;
            return;
        }
        if (current->HP() == mLastBossHP) return;
        mLastBossHP = current->HP();
        // Without a template the maximum is 0 and the bar is shown empty instead of dividing by
        // zero. The float casts matter: 150 of 200 gives 0.75, where integer division would give
        // 0.
        const int maxHP = current->bossTemplate() ? current->bossTemplate()->maxHP : 0;
        if (Image* fill = NodeComponent<Image>("bossHp"))
            fill->setFillAmount(maxHP > 0 ? float(mLastBossHP) / float(maxHP) : 0.0f);
        if (SceneObject* frame = Node("bossHpBG")) {
            // Ends a punch that is still running, since hits less than a second apart would
            // otherwise have two tweens moving the same frame.
            Tweens::KillTarget(frame->transform(), true);
            Tweens::PunchPosition(frame->transform(), sBossHpPunch, sPunchSeconds, 10, 1.0f)
                .SetUnscaledTime();
        }
        return;
    }
    GameWorldMap* map = gameWorldMap.Get();
    if (Image* fill = NodeComponent<Image>("gameProgress"); map && fill) {
        fill->setFillAmount(map->gameProgress());
        if (!chestsBuilt) BuildChests();
        RefreshChests();
    }
    MotorcycleHost* vehicle = host.Get();
    if (mLevelType != LevelType::normal || !vehicle || vehicle->rank == mLastRank) return;
    Text* description = NodeComponent<Text>("description");
    // Returning before mLastRank is stored means that a rank which could not be written yet is
    // tried again on the next frame.
    if (!description) return;
    mLastRank = vehicle->rank;
    description->setText(GameManager::GetRank(mLastRank));
    Tweens::KillTarget(description->transform(), true);
    Tweens::PunchPosition(description->transform(), sRankPunch, sPunchSeconds, 10, 1.0f).SetUnscaledTime();
}

// Places one icon per gem along the progress bar. Each early return for something not yet
// available leaves chestsBuilt false, so the next RefreshRace tries again, and all of them come
// before the first icon is made.
void GameSceneLevelInfo::BuildChests() {
    if (chestsBuilt || mLevelType == LevelType::boss) return;
    if (mLevelType == LevelType::bonus) {
        // A bonus level has no icons, and setting the flag stops RefreshRace from asking again
        // each frame.
        chestsBuilt = true;
        return;
    }
    GameWorldMap* map = gameWorldMap.Get();
    SceneObject* fillNode = Node("gameProgress");
    SceneObject* container = Node("inGameNode");
    if (!modernHud || !boxPrefab || !map || !map->elementsReady() || !fillNode || !container) return;
    auto* fill = dynamic_cast<RectTransform*>(&fillNode->transform());
    if (!fill) return;
    float length = map->length();
    // A length of zero or less, or one above a million, is no usable scale for the bar, so the
    // map's own length takes its place.
    if (length <= 0.0f || length > sLongestPlausibleLevel) length = map->mapLength();
    if (length <= 0.0f) return;

    gems.clear();
    map->CollectGems(gems);
    const Vec2 at = fill->anchoredPosition();
    const float width = fill->rect().width;
    for (const Ref<MapElementGem>& gem : gems) {
        SceneObject* icon = Templates::Instantiate(*boxPrefab, &container->transform());
        if (!icon) continue;
        icon->setName(sChestName);
        auto* rect = dynamic_cast<RectTransform*>(&icon->transform());
        if (rect) {
            rect->setPivot(Vec2(0.5f, 0.5f));
            rect->setAnchorMin(Vec2(0.5f, 0.5f));
            rect->setAnchorMax(Vec2(0.5f, 0.5f));
            rect->setSizeDelta(sChestSize);
            rect->setLocalScale(Vec3::One());
            // A gem reference that is already empty counts as z 0, which puts its icon at the left
            // end of the bar.
            const float z = gem ? gem->transform().localPosition().z : 0.0f;
            // Turns distance into an offset from the bar's centre. With a width of 400, a length
            // of 1000 and a gem at z 250, the share is 0.25, less 0.5 is -0.25, so the icon sits
            // 100 units left of at.x. The clamp keeps gems beyond the finish at the right end.
            rect->setAnchoredPosition(
                Vec2(at.x + width * (std::clamp(z / length, 0.0f, 1.0f) - 0.5f), at.y + sChestRise));
        }
        // The icons are decoration and must not catch touches meant for the controls.
        if (Graphic* graphic = icon->GetComponent<Graphic>()) graphic->setRaycastTarget(false);
        icon->transform().SetAsLastSibling();
        chestIcons.emplace_back(icon);
    }
    chestsBuilt = true;
}

// A disabled collider is the sign that a gem was taken. Icons are only switched off here, never on
// again.
void GameSceneLevelInfo::RefreshChests() {
    const size_t count = std::min(gems.size(), chestIcons.size());
    for (size_t i = 0; i < count; ++i) {
        SceneObject* icon = chestIcons[i].Get();
        MapElementGem* gem = gems[i].Get();
        if (!icon || !gem) continue;  // a gem the map removed uncollected keeps its icon
        const Collider* collider = gem->object().GetComponent<Collider>();
        if (collider && !collider->enabled()) icon->SetActive(false);
    }
}

// Removes the handler before adding it, so repeated calls leave one binding and a tap pauses once.
// With show false it only unbinds. False means there is no button yet and the caller can try
// later.
bool GameSceneLevelInfo::TryBindPause(GameScene* scene, void (GameScene::*handler)(), bool show) {
    CustomButton* button = pauseButton.Get();
    if (!button) return false;
    button->onClick.Remove(scene, handler);
    if (show) button->onClick.Add(scene, handler);
    return true;
}

// Show and Hide change only the alpha. The object stays active, so Update keeps the bar, chests
// and rank current while the HUD is invisible.
void GameSceneLevelInfo::Show() {
    if (CanvasGroup* group = object().GetComponent<CanvasGroup>()) group->setAlpha(1.0f);
}

void GameSceneLevelInfo::Hide() {
    if (CanvasGroup* group = object().GetComponent<CanvasGroup>()) group->setAlpha(0.0f);
}

// Returns false and changes nothing when there is no hint node or the text is empty. Otherwise it
// restarts both the flash and the fade, so a new hint replaces one still on screen.
bool GameSceneLevelInfo::ShowTips(const std::string& text, bool unscaled) {
    SceneObject* hint = attackHint.Get();
    if (!hint || text.empty()) return false;
    hint->SetActive(true);
    if (Text* label = attackHintText.Get()) label->setText(text);
    FitAttackHintFont();
    const bool challenge = mSceneMode == GameScene::SceneMode::challenge;
    CanvasGroup* group = attackHintGroup.Get();
    if (Image* bg = attackHintBg.Get()) {
        Tweens::KillTarget(*bg);
        bg->setColor(Color(1, 0, 0, 1));
        TweenHandle flash =
            Tweens::Property(*bg, &Image::color, &Image::setColor, Color(1, 1, 1, 1), sHintFlashSeconds)
                .SetEase(Ease::Linear)
                .SetLoops(sHintFlashLoops)
                .SetDelay(sHintDelay)
                .SetUnscaledTime(unscaled);
        if (!unscaled && challenge) {
            // The callback runs after the flash, when the group may have been destroyed, so it
            // holds a Ref and tests it.
            Ref<CanvasGroup> fading = group;
            flash.OnComplete([fading] {
                if (fading) Fade(*fading.Get(), 0.0f, sHintFadeOutSeconds, sHintChallengeStaySeconds, false);
            });
        }
    }
    if (group) {
        Tweens::KillTarget(*group);
        group->setAlpha(0.0f);
        Fade(*group, 1.0f, sHintFadeInSeconds, sHintDelay, unscaled);
        // The first level keeps its hint up until something hides it.
        if (!unscaled && !challenge && ThemeManager::Instance().playTimes() >= 1)
            Fade(*group, 0.0f, sHintFadeOutSeconds, sHintStaySeconds, false);
    }
    return true;
}

void GameSceneLevelInfo::HideTips(bool unscaled) {
    // In challenge mode the end of the flash starts a fade-out of its own, so the flash has to be
    // stopped as well.
    if (mSceneMode == GameScene::SceneMode::challenge)
        if (Image* bg = attackHintBg.Get()) Tweens::KillTarget(*bg);
    CanvasGroup* group = attackHintGroup.Get();
    if (!group) return;
    // Also drops the delayed fade-out queued by ShowTips, which would otherwise still be waiting
    // on this group.
    Tweens::KillTarget(*group);
    Fade(*group, 0.0f, sHintFadeOutSeconds, 0.0f, unscaled);
}

// ClearAIInfo is reached from here and from OnDestroy, so it has to tolerate being called twice on
// the same HUD.
void GameSceneLevelInfo::OnDisable() {
    ClearAIInfo();
}

void GameSceneLevelInfo::OnDestroy() {
    ClearAIInfo();
}
