// The one-time guide on the third level: in front of the first road-sign barrier the rider would
// hit, the world slows down and a hand swipes toward the gap until the rider is out of danger.
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/time/Clock.h"
#include "engine/time/RoutineRunner.h"
#include "game/data/GameManager.h"
#include "game/data/ThemeManager.h"
#include "game/lobby/GuideSwipeHint.h"
#include "game/race/GameScene.h"
#include "game/race/GameSceneLevelInfo.h"
#include "game/riders/MotorcycleHost.h"
#include "game/world/MapElementDeadlyObstacle.h"

namespace {
constexpr float sNoBodyReach = 9.0f;       // metres, for a vehicle without a rigid body
constexpr float sTimeScaleSeconds = 0.2f;  // real time, both ways
constexpr float sHintOffsetY = -260.0f;    // canvas units below the layer's centre
constexpr float sPassedDistance = -1.0f;   // metres behind the vehicle
constexpr float sMinHeadingLength = 0.00001f;
constexpr const char* sDodgeTipKey = "@18004";

const char* ModeName(GameScene::SceneMode mode) {
    return mode == GameScene::SceneMode::normal ? "normal" : "challenge";
}
}  // namespace

void GameScene::TryStartSignDodgeGuide() {
    const bool running = mSignDodgeGuide && world().routines().IsRunning(mSignDodgeGuide);
    const int32_t playTimes = ThemeManager::Instance().playTimes();
    const int32_t done = Prefs::GetInt(SignDodgeGuideKey, 0);
    Log::Info("[SignDodgeGuide] jump. running={} mode={} playTimes={} done={} signs={}", running,
              ModeName(sceneMode), playTimes, done, MapElementDeadlyObstacle::all.size());
    if (running || sceneMode != SceneMode::normal || playTimes != SignDodgeGuidePlayTimes || done == 1)
        return;
    const RoutineHandle handle = StartRoutine(SignDodgeGuideRoutine());
    // The routine may have ended in its first step already.
    mSignDodgeGuide = world().routines().IsRunning(handle) ? handle : RoutineHandle{};
}

bool GameScene::SignDodgeHostAlive() const {
    const MotorcycleHost* host = mHost.Get();
    return host && host->HP > 0 && mIsGamePlaying;
}

float GameScene::DistanceAhead(const MapElementDeadlyObstacle& sign) const {
    const MotorcycleHost* host = mHost.Get();
    if (!host) return 0.0f;
    Vec3 heading = host->transform().forward();
    heading.y = 0.0f;
    // A vehicle pointing straight up or down has no heading along the road.
    heading = heading.Magnitude() <= sMinHeadingLength ? Vec3::Zero() : heading.Normalized();
    return Vec3::Dot(heading, sign.transform().position() - host->transform().position());
}

MapElementDeadlyObstacle* GameScene::FindApproachingSign() const {
    const MotorcycleHost* host = mHost.Get();
    if (!host) return nullptr;
    const RigidBody* body = host->mainRigidbody();
    float reach =
        body ? std::max(body->velocity().Magnitude(), 1.0f) * SignDodgeTriggerSeconds : sNoBodyReach;
    reach = std::max(reach, SignDodgeTriggerMinDistance);
    MapElementDeadlyObstacle* best = nullptr;
    float bestDistance = reach;
    // Read afresh each time: the map enables and retires barriers as the road goes by.
    for (const Ref<MapElementDeadlyObstacle>& entry : MapElementDeadlyObstacle::all) {
        MapElementDeadlyObstacle* sign = entry.Get();
        if (!sign || !sign->hasGap()) continue;
        const float d = DistanceAhead(*sign);
        if (d > 0.0f && d < bestDistance) {
            best = sign;
            bestDistance = d;
        }
    }
    return best;
}

Routine GameScene::SignDodgeGuideRoutine() {
    // While the pause popup holds the match frozen every step only waits, so the time scale
    // stays with the freeze and the resume.
    Ref<MapElementDeadlyObstacle> sign;
    while (!sign) {
        if (!mMatchFrozen) {
            if (!SignDodgeHostAlive()) {
                Log::Info("[SignDodgeGuide] host gone before reaching a sign");
                mSignDodgeGuide = {};
                co_return;
            }
            if (!mIsBulletTiming) sign = FindApproachingSign();
        }
        co_await NextFrame();
    }

    // Chosen in one frame, looked at in the next.
    while (mMatchFrozen)
        co_await NextFrame();
    const MapElementDeadlyObstacle* chosen = sign.Get();
    const MotorcycleHost* host = mHost.Get();
    if (!chosen || !host) {
        mSignDodgeGuide = {};
        co_return;
    }
    const Vec3 at = host->transform().position();
    const bool danger = chosen->IsInDanger(at);
    Log::Info("[SignDodgeGuide] sign={} hostRatio={} keptMax={} danger={}", chosen->object().name(),
              chosen->RatioOf(at), chosen->keptMaxRatio(), danger);
    if (!danger) {
        // Not saved: the next jump on this level may try again.
        mSignDodgeGuide = {};
        co_return;
    }
    SlowForSignDodge(*chosen);
    const double deadline = world().clock().realtimeSinceStartup() + SignDodgeMaxSlowSeconds;

    // Slowed, from this very frame on.
    for (;;) {
        if (!mMatchFrozen) {
            const MotorcycleHost* rider = mHost.Get();
            const bool holding =
                SignDodgeHostAlive() && sign && rider && world().clock().realtimeSinceStartup() < deadline &&
                sign->IsInDanger(rider->transform().position()) && DistanceAhead(*sign.Get()) >= 0.0f;
            if (!holding) break;
        }
        co_await NextFrame();
    }
    EndSignDodgeGuide();

    // Passing: only a rider alive beyond the barrier has learnt it.
    for (;;) {
        if (!mMatchFrozen && !(SignDodgeHostAlive() && sign && DistanceAhead(*sign.Get()) > sPassedDistance))
            break;
        co_await NextFrame();
    }
    if (SignDodgeHostAlive()) {
        Prefs::SetInt(SignDodgeGuideKey, 1);
        Prefs::Save();
    }
    mSignDodgeGuide = {};
}

void GameScene::SlowForSignDodge(const MapElementDeadlyObstacle& sign) {
    const Vec3 gap = sign.gapPosition();
    const Vec3 rider = mHost ? mHost->transform().position() : gap;
    // Only the side matters to the hand: a plain projection, without the road's bend.
    float offset = gap.x - rider.x;
    if (Camera* camera = GameplayCamera())
        offset = camera->WorldToScreenPoint(gap).x - camera->WorldToScreenPoint(rider).x;
    GuideSwipeHint* hint = nullptr;
    try {
        hint = GuideSwipeHint::Show(ccTopLayer() ? ccTopLayerTransform() : nullptr, offset, sHintOffsetY);
    } catch (const std::exception& ex) {
        Log::Warning("[SignDodgeGuide] no swipe hint: {}", ex.what());
    }
    // The hint's end is what restores the speed and hides the tip: without one, neither starts.
    if (!hint) return;
    mSignDodgeHint = hint;
    GameManager::SetTimeScale(SignDodgeTimeScale, sTimeScaleSeconds, 0.0f);
    ShowSignDodgeTips();
}

void GameScene::EndSignDodgeGuide() {
    GuideSwipeHint* hint = mSignDodgeHint.Get();
    if (!hint) return;
    hint->Hide();
    mSignDodgeHint.Reset();
    HideSignDodgeTips();
    // Bullet time owns the time scale, and a death has its own slow motion.
    if (!mIsBulletTiming && SignDodgeHostAlive()) GameManager::SetTimeScale(1.0f, sTimeScaleSeconds, 0.0f);
}

void GameScene::ShowSignDodgeTips() {
    const std::string text = GameManager::GetText(sDodgeTipKey);
    GameSceneLevelInfo* hud = mLevelInfo.Get();
    if (!hud || !hud->ShowTips(text, true)) ShowLevelTips(text, true);
}

void GameScene::HideSignDodgeTips() {
    HideLevelTips(true);
}
