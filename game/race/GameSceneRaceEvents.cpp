// What the race scene does when the world, the rivals and the player's vehicle report: kills and
// combos, hits on the player, hazards, gems, jumps, boosts and the first attack.
#include <algorithm>
#include <string>

#include "engine/anim/SkeletonAnimation2D.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/app/kit/UiAtlas.h"
#include "game/app/shell/FlyNumber.h"
#include "game/app/shell/QZApplication.h"
#include "game/data/GameManager.h"
#include "game/data/TaskManager.h"
#include "game/data/ThemeManager.h"
#include "game/data/tables/CombKillTemplate.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/race/AttackCooldownTips.h"
#include "game/race/CurrencyTips.h"
#include "game/race/GameScene.h"
#include "game/race/GameSceneLevelInfo.h"
#include "game/race/UrgentTaskPanel.h"
#include "game/riders/MotorcycleAI.h"
#include "game/riders/MotorcycleHost.h"
#include "game/riders/Player.h"
#include "game/world/MapElementVehicle.h"

namespace {
// Clock scale from the moment a rival dies; the easing back to 1 then takes sKillRecoverSeconds.
constexpr float sKillSlowScale = 0.15f;
constexpr float sKillRecoverSeconds = 1.0f;  // real time
constexpr float sFirstAttackSlowScale = 0.15f;
constexpr float sFirstAttackHoldSeconds = 2.0f;     // real time
constexpr float sFirstAttackRecoverSeconds = 0.3f;  // real time
// Anchored x of the combo banner: it slides from 100 to -30, while its y stays as laid out.
constexpr float sComboSlideFrom = 100.0f;
constexpr float sComboSlideTo = -30.0f;
constexpr float sComboSeconds = 0.6f;
// Three times as wide and without height, so the count springs open out of a flat line.
constexpr Vec3 sComboCountFrom{3.0f, 0.0f, 1.0f};
constexpr float sComboStaySeconds = 3.0f;
constexpr float sComboFadeSeconds = 0.15f;
constexpr float sDamageNumberRise = 1.0f;  // metres above the rider's spine
constexpr const char* sRamSound = "1004";
constexpr const char* sBoostSound = "1027";
constexpr const char* sCrashSound = "1005";
constexpr const char* sWalkerSound = "1007";
constexpr const char* sRevengeBannerPath = "UI/Skeletal/revenge";
constexpr const char* sRevengeSkinKey = "@25001";  // the language's text names its skin
constexpr float sRevengeBannerSeconds = 5.0f;

using Impact = QZApplication::TapticImpactType;

// The banner of a revenge taken, in the language's own skin, gone after 5 s of game time.
void ShowRevengeBanner(SceneObject* canvas) {
    if (!canvas) return;
    // The template is tried first, so a banner that does not load costs a warning and the revenge
    // still counts.
    if (!QZUtils::LoadTemplate(sRevengeBannerPath)) {
        Log::Warning("[GameScene] Revenge banner does not load: {}", sRevengeBannerPath);
        return;
    }
    SceneObject* banner = QZUtils::Instantiate(sRevengeBannerPath, &canvas->transform());
    if (auto* skeleton = banner->GetComponentInChildren<SkeletonAnimation2D>(true)) {
        // Set up before the skin is chosen, because the skin is applied to an initialised
        // skeleton.
        skeleton->Initialize();
        skeleton->SetSkin(GameManager::GetText(sRevengeSkinKey));
    }
    // The scene keeps no reference to the banner, so this delayed destroy is what takes it off the
    // canvas.
    World::Current().Destroy(banner, sRevengeBannerSeconds);
}

// A hazard's strike: nothing in fever, else the shield takes it, else the vehicle dies.
template <class Die> void StrikeVehicle(Motorcycle& vehicle, Die&& die) {
    // Fever is tested before the shield, so a strike during fever does not use the shield up.
    // Nothing is returned: callers read HP afterwards to learn whether the vehicle died.
    if (vehicle.isFever) return;
    if (vehicle.hasShield())
        vehicle.ExpendShield();
    else
        die();
}

// Restarts a combo picture from full opacity. The tweens of an earlier kill are ended first, or
// its pending fade would hide the new picture too soon. Callers start their slide or scale after
// this call, because tweens on the image's transform are ended here as well.
void ShowComboImage(Image& image, const std::string& sprite) {
    Tweens::KillTarget(image);
    Tweens::KillTarget(image.transform());
    image.setColor(Color(1, 1, 1, 1));
    image.setSprite(UiAtlas::GetSprite(sprite));
    image.SetNativeSize();
    // Fully gone 3.15 s after the kill. It runs on real time because a kill drops the clock to
    // 0.15, where 3 s of game time would last 20 s.
    Tweens::Property(image, &Image::color, &Image::setColor, Color(1, 1, 1, 0), sComboFadeSeconds)
        .SetEase(Ease::Linear)
        .SetDelay(sComboStaySeconds)
        .SetUnscaledTime();
}
}  // namespace

// Expects the damage to be taken off already: HP below 1 means this blow killed. Every such call
// counts one more kill, so a rival's death must be reported once.
void GameScene::OnAIBeAttacked(Motorcycle* victim, Motorcycle* aggressor, int32_t combo) {
    (void)aggressor;
    if (!victim) return;
    if (victim->HP < 1) {
        // Raised before the combo is shown, so the first kill passes 1 and picks the first row of
        // the table.
        ++mDefeatPlayerCount;
        ShowCombKill(mDefeatPlayerCount);
        if (TaskManager* tasks = TaskManager::Instance()) tasks->BeatPlayer();
        ExcuteUrgentTask(UrgentTaskType::beat);
        // A display only: the kill coins are paid with the race result.
        const MotorcycleHost* host = mHost.Get();
        // Without a living host or rider the tip gets an empty anchor instead of a spine point.
        const Player* rider = host ? host->player.Get() : nullptr;
        CurrencyTips::Show(GameManager::GetDefeatPlayerRewards(1),
                           Ref<Transform>(rider ? rider->spinePoint() : nullptr), false);
        // The way back to normal speed is requested first and the drop to 0.15 is then written
        // straight to the clock, so the slowdown is immediate and only the recovery is gradual.
        GameManager::SetTimeScale(1.0f, sKillRecoverSeconds, 0.0f);
        world().clock().setTimeScale(sKillSlowScale);
        // The rival that last ended the run has now been beaten: its mark, the scene's reference
        // and the stored need for revenge are cleared together, so the banner appears once per
        // revenge.
        if (victim == mLastRevengedMotorcycle.Get()) {
            victim->UnmarkRevenged();
            mLastRevengedMotorcycle.Reset();
            GameManager::setNeedRevenge(false);
            ShowRevengeBanner(ccCanvas());
            GameManager::Track("gt_revenge", EventParameters::object());
        }
    } else {
        victim->ShowEmoji(false);
    }
    // A combo of 0 or less shakes heavily, 1 and above moderately. This happens for surviving
    // victims too.
    ShakeCamera(combo < 1 ? Impact::Heavy : Impact::Medium);
    // The cast yields null when the victim is not a MotorcycleAI, and that null is passed on to
    // the HUD.
    if (GameSceneLevelInfo* hud = mLevelInfo.Get()) hud->ShowAttackAI(dynamic_cast<MotorcycleAI*>(victim));
}

// Turns the running kill count into a row of the combo table and shows its sound, icon and number.
// The banner and the count are independent: a layout lacking one still shows the other.
void GameScene::ShowCombKill(int32_t kills) {
    const auto& rows = CombKillTemplate::Dic();
    if (rows.empty()) {
        // An empty table would index outside it; the kill still counts.
        Log::Warning("[GameScene] combo table is empty");
        return;
    }
    const int32_t last = int32_t(rows.size()) - 1;
    // Kills count from 1 and rows from 0, and kills beyond the table keep its last row. With 5
    // rows, kill 1 takes row 0, kill 5 takes row 4 and kill 9 takes row 4 again.
    const auto& row = rows[size_t(std::clamp(kills - 1, 0, last))];
    SampleSound2D::PlayEffect(row->soundKey);
    if (cccombKill() && cccombKill_Image()) {
        Image& banner = *cccombKill_Image();
        ShowComboImage(banner, row->icon);
        RectTransform* rect = cccombKillTransform();
        rect->setAnchoredPosition(Vec2(sComboSlideFrom, rect->anchoredPosition().y));
        // The tween may outlive the banner, so it holds a Ref and does nothing once the rect is
        // gone. SetTarget below ties these free-standing lambdas to the rect, so that KillTarget
        // can find them.
        Ref<RectTransform> moving = rect;
        Tweens::To<float>([moving] { return moving ? moving->anchoredPosition().x : 0.0f; },
                          [moving](float x) {
                              if (moving) moving->setAnchoredPosition(Vec2(x, moving->anchoredPosition().y));
                          },
                          sComboSlideTo, sComboSeconds)
            .SetTarget(rect)
            .SetEase(Ease::OutBounce)
            .SetUnscaledTime();
    }
    if (cccombKillCount() && cccombKillCount_Image()) {
        Image& count = *cccombKillCount_Image();
        ShowComboImage(count, row->numbericon);
        Transform* scale = cccombKillCountTransform();
        // Set after ShowComboImage has ended the old tweens, so an earlier bounce cannot overwrite
        // this starting scale.
        scale->setLocalScale(sComboCountFrom);
        Tweens::Scale(*scale, Vec3::One(), sComboSeconds).SetEase(Ease::OutBounce).SetUnscaledTime();
    }
}

// The hit's size is not passed in; it is worked out from the HP seen at the previous report. The
// same HP then decides between a lost run and a mere emoji.
void GameScene::OnHostBeAttacked(Motorcycle* victim, Motorcycle* aggressor, int32_t combo) {
    (void)combo;
    if (victim) {
        // A negative value means no HP has been noted yet, so this report sets the baseline and
        // shows no number.
        if (mLastHostHP < 0) {
            mLastHostHP = victim->HP;
        } else {
            // With 80 noted and 65 left, 15 flies up and 65 becomes the new baseline. If HP rose
            // in between, the drop is negative: nothing is shown, but the baseline still moves.
            const int32_t drop = mLastHostHP - victim->HP;
            mLastHostHP = victim->HP;
            Player* rider = victim->player.Get();
            Transform* spine = rider ? rider->spinePoint() : nullptr;
            if (drop > 0 && spine)
                FlyNumber::ShowDamage(drop, spine->position() + Vec3(0, sDamageNumberRise, 0));
        }
    }
    // Without a current level the ordinary rules apply.
    const bool boss = mCurrentLevel && mCurrentLevel->type == LevelType::boss;
    const bool dead = victim && victim->HP < 1;
    if (boss) {
        // Losing to a boss marks nobody for revenge.
        if (dead) TriggerFailed("BOSS");
    } else if (dead) {
        TriggerFailed("AI");
        if (sceneMode == SceneMode::normal) {
            GameManager::setNeedRevenge(true);
            // One rival at most carries the mark. A different killer takes it over from the old
            // one, while the same killer keeps it; a null killer leaves no rival recorded.
            if (aggressor != mLastRevengedMotorcycle.Get()) {
                if (Motorcycle* old = mLastRevengedMotorcycle.Get()) old->UnmarkRevenged();
                if (aggressor) aggressor->MarkRevenged();
                mLastRevengedMotorcycle = aggressor;
            }
        }
    } else if (aggressor) {
        aggressor->ShowEmoji(true);
    }
    ShakeCamera(Impact::Heavy);
}

void GameScene::OnHostStrikeAI(float strength) {
    // A strength of exactly 100 still counts as light.
    ShakeCamera(strength > 100.0f ? Impact::Medium : Impact::Light);
    SampleSound2D::PlayEffect(sRamSound);
}

void GameScene::OnHitObstacle() {
    ShakeCamera(Impact::Light);
    ExcuteUrgentTask(UrgentTaskType::hitObstacle);
}

// Matches only the player's own vehicle, so rivals get no such grace. OnScreenTouchBegin clears
// mContinue right after starting the fever, and from then on StrikeVehicle decides.
bool GameScene::RevivedHostWaits(const Motorcycle* vehicle) const {
    // The revived vehicle stands at its wreck, against whatever killed it, until the touch that
    // starts its fever: a hazard touching it there must not end the run again at once.
    return mContinue && vehicle && vehicle == mHost.Get();
}

void GameScene::OnHitDeadlyObstacle() {
    MotorcycleHost* host = mHost.Get();
    // A vehicle already dead must not fail the run a second time, and a waiting one gets neither
    // shake nor sound.
    if (!host || host->HP <= 0 || RevivedHostWaits(host)) return;
    StrikeVehicle(*host, [host] { host->Death(0.0f); });
    // HP is read again because the strike may have been absorbed; only a real death ends the run.
    if (host->HP < 1) TriggerFailed("obstacle");
    ShakeCamera(Impact::Heavy);
    // Also when fever or the shield saved the vehicle.
    SampleSound2D::PlayEffect(sCrashSound);
}

void GameScene::OnWalkerBeStriked(MapElementWalker& walker, Collider& collider) {
    (void)walker;
    // The collider may sit on a child of the vehicle, hence the search upwards. Whatever does not
    // belong to a vehicle is ignored.
    Motorcycle* vehicle = collider.GetComponentInParent<Motorcycle>();
    // A wreck struck again in the same frame is the same death, reported once.
    if (!vehicle || vehicle->HP <= 0 || vehicle->deathStarted() || RevivedHostWaits(vehicle)) return;
    StrikeVehicle(*vehicle, [vehicle] { vehicle->Death(0.0f); });
    // Rivals fall the same way, but only the player's vehicle ends the run.
    if (vehicle != mHost.Get()) return;
    if (vehicle->HP < 1) TriggerFailed("walker");
    ShakeCamera(Impact::Heavy);
    SampleSound2D::PlayEffect(sWalkerSound);
}

void GameScene::OnVehicleBeStriked(MapElementVehicle& car, const Collision& collision) {
    // The vehicle is found through the body that hit the car; a collision without a rigid body has
    // no vehicle to strike.
    RigidBody* body = collision.rigidBody();
    Motorcycle* vehicle = body ? body->object().GetComponentInParent<Motorcycle>() : nullptr;
    if (!vehicle || vehicle->HP <= 0 || vehicle->deathStarted() || RevivedHostWaits(vehicle)) return;
    const Transform* carNode = &car.transform();
    // Capturing the collision by reference works because StrikeVehicle runs the lambda before it
    // returns. It must not be stored for later.
    StrikeVehicle(*vehicle,
                  [vehicle, carNode, &collision] { vehicle->DeathFromVehicle(carNode, collision); });
    if (vehicle != mHost.Get()) return;
    if (vehicle->HP < 1) TriggerFailed("car");
    ShakeCamera(Impact::Heavy);
    SampleSound2D::PlayEffect(sCrashSound);
}

void GameScene::OnGemHostGetted() {
    ++mGemRewardCount;
    ExcuteUrgentTask(UrgentTaskType::gem);
}

void GameScene::OnHostStartJump() {
    ExcuteUrgentTask(UrgentTaskType::jump);
    TryStartSignDodgeGuide();
}

void GameScene::OnHostAccelerate(bool accelerating) {
    // Ending a boost undoes the lines and the sound without asking for the vehicle type, so
    // stopping also covers a vehicle that started no sound.
    if (!accelerating) {
        HideSpeedLines();
        SampleSound2D::StopEffect(sBoostSound);
        return;
    }
    if (QZApplication* app = QZApplication::Current()) app->TapticImpact(Impact::Medium);
    ShowSpeedLines();
    if (TaskManager* tasks = TaskManager::Instance()) tasks->Accelerate();
    ExcuteUrgentTask(UrgentTaskType::accelerate);
    MotorcycleHost* host = mHost.Get();
    const auto& row = host ? host->motorcycleRow() : nullptr;
    // Only a known horse stays silent; a vehicle without a row gets the sound.
    if (!row || row->type != VehicleType::horse) SampleSound2D::PlayEffect(sBoostSound);
}

void GameScene::OnHostTriggerAttack() {
    // The vehicle makes its opening sure hit only while somebody listens, so this must let go.
    if (MotorcycleHost* host = mHost.Get())
        host->onTriggerAttack.Remove(this, &GameScene::OnHostTriggerAttack);
    HideLevelTips();
    // Only with no plays recorded does the slow motion follow; in later runs the method just
    // unsubscribes and hides the tip.
    if (ThemeManager::Instance().playTimes() != 0) return;
    // The very first attack of the game is shown slowly, then eased back.
    GameManager::SetTimeScale(1.0f, sFirstAttackRecoverSeconds, sFirstAttackHoldSeconds);
    // The 0.15 is held for 2 s of real time, about 0.3 s of game time, and then eased to 1 within
    // 0.3 s.
    world().clock().setTimeScale(sFirstAttackSlowScale);
}

void GameScene::OnGunAttackOver(float cooldownSeconds) {
    GameSceneLevelInfo* hud = mLevelInfo.Get();
    // The HUD gets the first try. Only when it is absent or declines is the separate tip created,
    // once, and reused for later reloads.
    if (hud && hud->ShowGunReload(cooldownSeconds)) return;
    if (!mAttackCooldownTips) mAttackCooldownTips = AttackCooldownTips::Create();
    if (AttackCooldownTips* tips = mAttackCooldownTips.Get()) tips->Show(cooldownSeconds, mHost.Get());
}

void GameScene::OnHostHitWalker() {
    // Bound for completeness; pedestrians report through their own strike event. The haptic
    // alone: the strike handler is the one that shakes.
    if (QZApplication* app = QZApplication::Current()) app->TapticImpact(Impact::Heavy);
    SampleSound2D::PlayEffect(sWalkerSound);
}

void GameScene::ExcuteUrgentTask(UrgentTaskType type) {
    // PlayGame creates the panel only for levels that list urgent tasks; elsewhere the events
    // reported here are simply dropped.
    if (UrgentTaskPanel* panel = mUrgentTaskPanel.Get()) panel->Excute(type);
}

void GameScene::TakeUrgentTaskRewards() {
    if (UrgentTaskPanel* panel = mUrgentTaskPanel.Get()) panel->TakeRewards();
}
