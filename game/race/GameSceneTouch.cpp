// The race's one-finger control: the start, steering and idling, the pause and the freeze.
#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/LoadingScene.h"
#include "game/app/shell/QZApplication.h"
#include "game/app/shell/ZelvadDisplayAds.h"
#include "game/data/ChallengeManager.h"
#include "game/data/GameManager.h"
#include "game/data/ThemeManager.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/data/tables/MotorcycleAttributeTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/WeaponAttributeTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/lobby/GameSceneAirdropGiftbox.h"
#include "game/race/DragToControlPanel.h"
#include "game/race/GameScene.h"
#include "game/race/GameSceneBloodGroove.h"
#include "game/race/GameSceneLevelInfo.h"
#include "game/race/PausePanel.h"
#include "game/race/UrgentTaskPanel.h"
#include "game/riders/Boss.h"
#include "game/riders/MotorcycleHost.h"
#include "game/riders/Player.h"
#include "game/world/GameWorldMap.h"

namespace {
// Fixed ids let a later show or hide end these tweens without keeping their handles.
constexpr const char* sTipsColorTweenId = "GameScene.TipsColor";
constexpr const char* sTipsFadeTweenId = "GameScene.TipsFade";
constexpr const char* sTipsMoveTweenId = "GameScene.TipsMove";
constexpr float sTipsDelay = 0.3f;  // seconds of game time before the banner comes in
constexpr float sTipsFlashSeconds = 0.15f;
constexpr int sTipsFlashLoops = 6;
constexpr float sTipsSlideFrom = 250.0f;  // canvas units to the right
constexpr float sTipsSlideSeconds = 0.6f;
constexpr float sTipsFadeInSeconds = 0.3f;
constexpr float sTipsFadeOutSeconds = 0.15f;
constexpr float sTipsStaySeconds = 5.0f;           // later normal levels
constexpr float sTipsChallengeStaySeconds = 1.0f;  // after the flashes
constexpr float sTipsPadding = 64.0f;
constexpr float sTipsHeight = 60.0f;
// ResumeMatch eases over this time, so the player does not drop from a standstill straight into
// full speed.
constexpr float sResumeSeconds = 0.3f;  // real time back to full speed

// Fade-ins and fade-outs share one id, so a single Kill removes both the running fade and one
// still waiting out its delay.
TweenHandle FadeGroup(CanvasGroup& group, float alpha, float duration, float delay, bool unscaled = false) {
    return Tweens::Property(group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, alpha, duration)
        .SetEase(Ease::Linear)
        .SetDelay(delay)
        .SetId(sTipsFadeTweenId)
        .SetUnscaledTime(unscaled);
}
}  // namespace

// One handler serves three cases: it thaws a paused or revived match, starts the race on the first
// touch, and anchors the steering on every touch. The thawing part falls through to the rest, so
// the same finger can steer at once.
void GameScene::OnScreenTouchBegin(const PointerEventData& data) {
    // The pause panel's resume callback only sets this flag and leaves the match frozen; the thaw
    // happens here.
    if (mGamePause) {
        mGamePause = false;
        if (mContinue) {
            // A revived vehicle stands at its wreck, often against what killed it: the fever's
            // invincible boost carries it through.
            if (MotorcycleHost* host = mHost.Get()) host->StartFever();
            // Cleared only after the fever has been requested, because RevivedHostWaits shields
            // the vehicle from hazards for as long as this is set.
            mContinue = false;
            mRunFailed = false;
        }
        DragToControlPanel::Hide();
        // Lifts the freeze and eases the clock up from zero.
        ResumeMatch();
        if (GameSceneLevelInfo* hud = mLevelInfo.Get()) {
            hud->host = mHost;
            hud->Show();
        }
        if (GameSceneBloodGroove* bar = mBloodGroove.Get()) {
            bar->player = mHost;
            bar->Show();
        }
        ShowPause();
    }
    MotorcycleHost* host = mHost.Get();
    if (!mPresentationReady || !host) {
        mPlayRequested = true;  // dropped: nothing replays it
        return;
    }
    // This and PlayGame return at once after their first run, which is why each touch may call
    // them.
    EnsureRestBuild();
    PlayGame();
    // A lifted finger leaves idlingDrive set; a new touch must clear it to bring back full drive.
    host->drive = true;
    host->idlingDrive = false;
    // Every touch anchors the steering where the vehicle is; only the drag after it steers.
    mLastTouchScreenPoint = data.position;
    host->targetX = host->transform().position().x;
}

// Moves the target sideways by the share of the screen width the finger covered, so steering feels
// the same at any resolution: 108 pixels on a 1080 wide screen add a tenth of sSteerWidthUnits.
// The target is not limited here.
void GameScene::OnScreenDrag(const PointerEventData& data) {
    MotorcycleHost* host = mHost.Get();
    if (!host) return;
    // From the last pointer x, not the press: the first drag past the threshold carries all of it.
    const float dx = data.position.x - mLastTouchScreenPoint.x;
    mLastTouchScreenPoint = data.position;
    const int width = world().Service<Screen>().width();
    // A screen reporting no width would divide by zero; that drag is skipped, though its point has
    // been noted.
    if (width > 0) host->targetX += dx * sSteerWidthUnits / float(width);
}

void GameScene::OnScreenTouchEnd(const PointerEventData& data) {
    (void)data;
    if (MotorcycleHost* host = mHost.Get()) host->idlingDrive = true;  // drive stays on: it rolls on idle
}

void GameScene::EnsureRestBuild() {
    if (mRestBuildStarted) return;
    // Set before the routine starts, so a further call cannot start a second build.
    mRestBuildStarted = true;
    StartRoutine(BuildRestRoutine());
}

// Starts the race as a touch would, but has no pointer position, so the steering anchor and target
// stay as they are. It does not test readiness itself; the caller must.
void GameScene::StartFromQueuedTap() {
    mPlayRequested = false;
    EnsureRestBuild();
    PlayGame();
    if (MotorcycleHost* host = mHost.Get()) {
        host->drive = true;
        host->idlingDrive = false;
    }
}

void GameScene::PlayGame() {
    // Every touch ends up here, so all that follows must happen once per run: the second touch
    // finds the flag set and leaves.
    if (mIsGamePlaying) return;
    mRunFailed = false;
    mIsGamePlaying = true;

    ZelvadDisplayAds::SetBannerAllowed(false, &object());
    if (QZApplication* app = QZApplication::Current())
        app->TapticImpact(QZApplication::TapticImpactType::Light);

    if (GameSceneAirdropGiftbox* chest = mAirdropGiftbox.Get()) {
        // Hidden first, then destroyed, and the reference is dropped below so that nothing reaches
        // for the chest during the race.
        chest->Hide();
        world().Destroy(&chest->object());
    }
    mAirdropGiftbox.Reset();

    if (mCurrentLevel && !mCurrentLevel->tips.empty()) {
        const std::string tip = GameManager::GetText(mCurrentLevel->tips);
        GameSceneLevelInfo* hud = mLevelInfo.Get();
        // The HUD may show the tip itself; the scene's own banner is the fallback when there is no
        // HUD or it returns false.
        if (!hud || !hud->ShowTips(tip)) ShowLevelTips(tip);
    }

    // May be null when there is no map root; the HUD is then given the null as well.
    GameWorldMap* map = ccMapRoot() ? ccMapRoot_GameWorldMap() : nullptr;
    if (map) map->Play();
    if (Boss* boss = mBoss.Get()) boss->Play();
    if (MotorcycleHost* host = mHost.Get()) host->StartCapacity();
    SetCameraFarView();
    if (GameSceneBloodGroove* bar = mBloodGroove.Get()) bar->Show();
    if (GameSceneLevelInfo* hud = mLevelInfo.Get()) {
        hud->Play();
        hud->host = mHost;
        hud->boss = mBoss;
        hud->gameWorldMap = map;
    }

    HideSetting();
    ShowPause();
    HideHomePage();

    MotorcycleHost* host = mHost.Get();
    if (sceneMode == SceneMode::challenge) {
        // The index counts from 0, the reported level from 1.
        GameManager::Track("gt_challenge_start", "challenge_lev",
                           ChallengeManager::instance().levelIndex() + 1);
    } else {
        EventParameters fields = EventParameters::object();
        // A run without a level reports an empty type, and missing equipment below likewise gives
        // empty keys and level 0.
        fields["play_type"] = mCurrentLevel ? TableEnum<LevelType>::Name(mCurrentLevel->type) : std::string();
        const Player* rider = host ? host->player.Get() : nullptr;
        const auto weapon = rider ? rider->weapon() : nullptr;
        fields["equ1_id"] = weapon ? weapon->key : std::string();
        // The player's vehicle keeps the row it was made from; its attribute row is the one of its
        // upgrade level when the vehicle carries none of its own.
        const auto& motorRow =
            host ? (host->templateRow ? host->templateRow : host->motorcycleRow()) : nullptr;
        std::shared_ptr<MotorcycleAttributeTemplate> motorAttribute = host ? host->attribute : nullptr;
        // Upgrade levels count from 1 and rows from 0, with both ends held: among 5 rows, level 1
        // takes row 0, level 7 takes row 4 and level 0 takes row 0. The empty check must come
        // first, as the clamp needs at least one row.
        if (!motorAttribute && motorRow && !motorRow->attributeList.empty())
            motorAttribute = motorRow->attributeList[size_t(
                std::clamp(host->upgradeLevel() - 1, 0, int(motorRow->attributeList.size()) - 1))];
        fields["equ2_id"] = motorRow ? motorRow->key : std::string();
        // Reported from 1 upwards, which keeps 0 free to mean that no row was found.
        fields["playermotorlevel"] =
            motorRow && motorAttribute ? GameManager::GetAttributeIndex(*motorRow, *motorAttribute) + 1 : 0;
        const auto weaponAttribute = rider ? rider->weaponAttribute() : nullptr;
        fields["playerweaponlevel"] =
            weapon && weaponAttribute ? GameManager::GetAttributeIndex(*weapon, *weaponAttribute) + 1 : 0;
        GameManager::Track("gt_start_play", std::move(fields));
    }

    // OnClickPause subtracts this from the same clock to report how long an abandoned run lasted.
    mPlayTimeRecord = world().clock().time();
    SampleSound2D::PlayBackground(sRaceMusicKey, 1.0f, 1.0f);
    // The empty check also protects the size minus one below, which would wrap around for an empty
    // list.
    if (mCurrentLevel && !mCurrentLevel->urgentTaskList.empty()) {
        // With three tasks, cycle 0 takes the first, cycle 2 the last, and cycle 5 still the last;
        // a negative cycle counts as 0.
        const auto& list = mCurrentLevel->urgentTaskList;
        // Later cycles through the themes take the level's later tasks, the last one from then on.
        const size_t index =
            std::min(size_t(std::max(0, ThemeManager::Instance().cycleIndex())), list.size() - 1);
        mUrgentTaskPanel = UrgentTaskPanel::Create(list[index]);
    }
}

// Shows the scene's own banner by running a flash, a slide and a fade side by side. With unscaled
// set they run on real time, so the tip can appear while the clock stands still, and it then stays
// until HideLevelTips.
void GameScene::ShowLevelTips(const std::string& tip, bool unscaled) {
    SceneObject* node = ccgameTipsNode();
    if (!node || !ccgameTips()) return;
    Text* text = ccgameTips_Text();
    CanvasGroup* group = ccgameTipsNode_CanvasGroup();
    Image* image = ccgameTipsNode_Image();
    RectTransform* rect = ccgameTipsNodeTransform();
    // All parts are checked before anything changes, so an incomplete layout shows no half-built
    // banner.
    if (!text || !group || !image || !rect) return;
    const bool challenge = sceneMode == SceneMode::challenge;
    text->setText(tip);
    // A tip that stays until hidden must not inherit an earlier tip's pending fade-out.
    if (challenge || unscaled) {
        Tweens::Kill(sTipsColorTweenId);
        Tweens::Kill(sTipsFadeTweenId);
        Tweens::Kill(sTipsMoveTweenId);
        // The fade-in below starts from the current alpha, so the banner is made invisible first.
        group->setAlpha(0.0f);
    }
    node->SetActive(true);

    // A red flash six times, then (in the challenge) a fade out a second later.
    image->setColor(Color(1, 0, 0, 1));
    TweenHandle flash =
        Tweens::Property(*image, &Image::color, &Image::setColor, Color(1, 1, 1, 1), sTipsFlashSeconds)
            .SetEase(Ease::Linear)
            .SetLoops(sTipsFlashLoops)
            .SetDelay(sTipsDelay)
            .SetId(sTipsColorTweenId)
            .SetUnscaledTime(unscaled);
    // The flashes begin after 0.3 s and take 6 times 0.15 s, so they end at 1.2 s. The fade-out
    // waits one more second and the banner is gone at about 2.35 s.
    if (challenge && !unscaled) {
        // The banner may be destroyed before the flashes end, so the callback holds a Ref and
        // tests it.
        Ref<CanvasGroup> fading = group;
        flash.OnComplete([fading] {
            if (fading) FadeGroup(*fading.Get(), 0.0f, sTipsFadeOutSeconds, sTipsChallengeStaySeconds);
        });
    }

    Vec2 at = rect->anchoredPosition();
    // The slide ends at x 0 and not at the x read here. From rest at 0 the banner starts at 250;
    // shown again in mid-slide, it starts 250 to the right of wherever it is.
    rect->setAnchoredPosition(Vec2(at.x + sTipsSlideFrom, at.y));
    Ref<RectTransform> moving = rect;
    Tweens::To<float>([moving] { return moving ? moving->anchoredPosition().x : 0.0f; },
                      [moving](float x) {
                          if (moving) moving->setAnchoredPosition(Vec2(x, moving->anchoredPosition().y));
                      },
                      0.0f, sTipsSlideSeconds)
        .SetTarget(rect)
        .SetEase(Ease::OutBounce)
        .SetDelay(sTipsDelay)
        .SetId(sTipsMoveTweenId)
        .SetUnscaledTime(unscaled);
    // Measured after the text was set, since the width follows it: a text 300 wide gives a banner
    // of 364.
    rect->setSizeDelta(Vec2(text->preferredWidth() + sTipsPadding, sTipsHeight));

    // Fully visible 0.6 s after the call. The later fade-out carries the same id but waits 5 s, so
    // the two do not overlap.
    FadeGroup(*group, 1.0f, sTipsFadeInSeconds, sTipsDelay, unscaled);
    if (unscaled) return;
    // The first level keeps its tip until something hides it.
    if (!challenge && ThemeManager::Instance().playTimes() > 0)
        FadeGroup(*group, 0.0f, sTipsFadeOutSeconds, sTipsStaySeconds);
}

// Asks both the HUD and the scene's banner to hide, because PlayGame may have used either.
void GameScene::HideLevelTips(bool unscaled) {
    if (GameSceneLevelInfo* hud = mLevelInfo.Get()) hud->HideTips(unscaled);
    SceneObject* node = ccgameTipsNode();
    if (!node || !node->activeInHierarchy()) return;
    CanvasGroup* group = ccgameTipsNode_CanvasGroup();
    if (!group) return;
    // In the challenge, the end of the flashes schedules a fade-out of its own, so they are
    // stopped along with the fades.
    if (sceneMode == SceneMode::challenge) Tweens::Kill(sTipsColorTweenId);
    // Without this a fade-in still running or waiting would work against the fade-out below.
    Tweens::Kill(sTipsFadeTweenId);
    // Only the alpha goes to 0; the node itself stays active.
    FadeGroup(*group, 0.0f, sTipsFadeOutSeconds, 0.0f, unscaled);
}

void GameScene::ShowPause() {
    // A true result means the HUD has taken the pause button over, and the scene's own button is
    // left alone.
    if (GameSceneLevelInfo* hud = mLevelInfo.Get();
        hud && hud->TryBindPause(this, &GameScene::OnClickPause, true))
        return;
    // In the challenge only the HUD has a pause.
    if (sceneMode != SceneMode::normal || !ccpause()) return;
    if (CustomButton* button = ccpause_CustomButton()) {
        // Removed before it is added, so showing the button repeatedly keeps one binding and a
        // press pauses once.
        button->onClick.Remove(this, &GameScene::OnClickPause);
        button->onClick.Add(this, &GameScene::OnClickPause);
    }
    if (RectTransform* rect = ccpauseTransform()) ShowBtn(*rect, true, sSideButtonDelay);
}

void GameScene::HidePause() {
    if (GameSceneLevelInfo* hud = mLevelInfo.Get();
        hud && hud->TryBindPause(this, &GameScene::OnClickPause, false))
        return;
    // Unlike ShowPause this does not test the scene mode, so a button that is present is hidden in
    // any mode.
    if (!ccpause()) return;
    if (CustomButton* button = ccpause_CustomButton()) button->onClick.Remove(this, &GameScene::OnClickPause);
    if (RectTransform* rect = ccpauseTransform()) ShowBtn(*rect, false, 0.0f);
}

void GameScene::OnClickPause() {
    // Before the start there is nothing to pause, and a second press while frozen must not open a
    // second panel.
    if (!mIsGamePlaying || mMatchFrozen) return;
    HidePause();
    if (GameSceneLevelInfo* hud = mLevelInfo.Get()) hud->Hide();
    if (GameSceneBloodGroove* bar = mBloodGroove.Get()) bar->Hide();
    FreezeMatch(true);
    Transform* layer = ccPopupLayer() ? ccPopupLayerTransform() : nullptr;
    // The panel keeps these callbacks and may call them after the scene is gone, so they hold a
    // Ref and test it before use.
    Ref<GameScene> self = this;
    PausePanel::Create(
        layer,
        [self] {
            if (!self) return;
            // Still frozen: the next touch resumes.
            self->mGamePause = true;
            DragToControlPanel::Show();
        },
        [self] {
            if (!self) return;
            GameScene& scene = *self.Get();
            const GameWorldMap* map = scene.ccMapRoot() ? scene.ccMapRoot_GameWorldMap() : nullptr;
            const MotorcycleHost* host = scene.mHost.Get();
            // Sent before the scene change, while the map, the host and the counters can still be
            // read. Without a map the progress is 0, and without a host the rank is 0.
            GameManager::TrackEndPlay_Incomplete(scene.world().clock().time() - scene.mPlayTimeRecord,
                                                 scene.mDefeatPlayerCount, map ? map->gameProgress() : 0.0f,
                                                 host ? host->rank : 0, scene.mContinueTimes);
            // At time scale 0: the transition fades on real time and the new scene sets the scale back.
            LoadingScene::GotoScene("GameScene", "LoadingScene");
        });
}

// Stops or releases the clock's easing and the map together. Releasing does not raise the time
// scale: that is left to ResumeMatch.
void GameScene::FreezeMatch(bool freeze) {
    // Asking for the state already in force changes nothing, so a running easing is not cut off by
    // it.
    if (mMatchFrozen == freeze) return;
    mMatchFrozen = freeze;
    // Must come before the scale is set to 0: an easing still running, such as the recovery after
    // a kill, would lift the clock again during the pause.
    GameManager::KillTimeScale();
    if (freeze) world().clock().setTimeScale(0.0f);
    if (GameWorldMap* map = ccMapRoot() ? ccMapRoot_GameWorldMap() : nullptr) map->FreezeMatch(freeze);
}

void GameScene::ResumeMatch() {
    // Comes first because FreezeMatch ends whatever easing is running; in the other order it would
    // end the one started below and leave the clock at 0.
    FreezeMatch(false);
    GameManager::SetTimeScale(1.0f, sResumeSeconds, 0.0f);
}

void GameScene::OnSensitivityChanged() {
    // Applied to the vehicle on the track, so a changed setting reaches a run already under way.
    if (MotorcycleHost* host = mHost.Get())
        host->mcf_horizontal_sensitivity = GameManager::sensitivityValue();
}
