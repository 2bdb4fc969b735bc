/*
 * Reads and writes GameScene's private fields through static functions and keeps no state of its
 * own. Object fields come back as plain pointers the caller does not own, while plain values come
 * back as copies. The setters assign one field and run none of the scene's own logic. The dodge
 * guide functions and dropHost go further, acting on the scene's world or its routines.
 */
#pragma once
#include <memory>

#include "engine/math/Vec3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/RoutineRunner.h"
#include "game/lobby/GameAttributePanel.h"
#include "game/lobby/GameSceneAirdropGiftbox.h"
#include "game/lobby/GuideSwipeHint.h"
#include "game/lobby/MainMenuPanel.h"
#include "game/race/GameScene.h"
#include "game/race/GameSceneBloodGroove.h"
#include "game/race/GameSceneGunsight.h"
#include "game/riders/MotorcycleHost.h"
#include "game/world/StampMapRenderer.h"

/// The race scene's state that its tests read and set; GameScene names this class its friend.
class GameSceneTestAccess {
public:
    static bool presented(const GameScene& s) { return s.mPresentationReady; }
    static bool playing(const GameScene& s) { return s.mIsGamePlaying; }
    static bool frozen(const GameScene& s) { return s.mMatchFrozen; }
    static bool gamePause(const GameScene& s) { return s.mGamePause; }
    static bool playRequested(const GameScene& s) { return s.mPlayRequested; }
    static MotorcycleHost* host(const GameScene& s) { return s.mHost.Get(); }
    static GameSceneBloodGroove* bloodGroove(const GameScene& s) { return s.mBloodGroove.Get(); }
    static GameSceneGunsight* gunsight(const GameScene& s) { return s.mGunsight.Get(); }
    // Changes the reference alone: the previous host object stays in the world, unlike with
    // dropHost.
    static void setHost(GameScene& s, MotorcycleHost* host) { s.mHost = host; }
    static float hostStartZ(const GameScene& s) { return s.mHostStartPosZ; }
    static Motorcycle* revenged(const GameScene& s) { return s.mLastRevengedMotorcycle.Get(); }
    static StampMapRenderer* stamps(const GameScene& s) { return s.mStampMapRenderer.Get(); }
    static Vec3 initCamera(const GameScene& s) { return s.mInitCameraLocalPosition; }
    static void setTrial(GameScene& s, std::shared_ptr<ShopData> item) {
        s.mLastTrialShopData = std::move(item);
    }
    static int defeated(const GameScene& s) { return s.mDefeatPlayerCount; }
    static int gemRewards(const GameScene& s) { return s.mGemRewardCount; }
    // A reference into the scene, so it follows later changes and must not outlive the scene; copy
    // it to compare before and after.
    static const std::string& deathType(const GameScene& s) { return s.mDeathType; }
    static int deathRank(const GameScene& s) { return s.mDeathRank; }
    static SceneObject* deadHost(const GameScene& s) { return s.mDeadHost.Get(); }
    static int continueTimes(const GameScene& s) { return s.mContinueTimes; }
    static void setBulletTiming(GameScene& s, bool on) { s.mIsBulletTiming = on; }
    static void redirectSetting(GameScene& s, SceneObject* button) { s.msetting = button; }
    static MainMenuPanel* mainMenu(const GameScene& s) { return s.mMainMenu.Get(); }
    static GameAttributePanel* cards(const GameScene& s) { return s.mGameAttributePanel.Get(); }
    static SceneObject* challengeHand(const GameScene& s) { return s.mChallengeFingerHint.Get(); }
    static SceneObject* inGameDecor(const GameScene& s) { return s.mInGameDecor.Get(); }
    static GameSceneAirdropGiftbox* chest(const GameScene& s) { return s.mAirdropGiftbox.Get(); }
    static int32_t weaponChangeVersion(const GameScene& s) { return s.mWeaponChangeVersion; }
    static const std::shared_ptr<ShopData>& trial(const GameScene& s) { return s.mLastTrialShopData; }
    static const std::shared_ptr<LevelTemplate>& level(const GameScene& s) { return s.mCurrentLevel; }
    static void setLevel(GameScene& s, std::shared_ptr<LevelTemplate> row) {
        s.mCurrentLevel = std::move(row);
    }
    static ParticleSystem* accEffect(const GameScene& s) { return s.mAccEffect.Get(); }
    static float accFovBase(const GameScene& s) { return s.mAccFovBase; }
    // Flips the flag only; no start or finish work runs with it.
    static void setPlaying(GameScene& s, bool on) { s.mIsGamePlaying = on; }
    // A set handle is not enough, because it can remain after its routine has ended, so the
    // world's runner is asked too. The scene is not const here because its world is needed.
    static bool dodgeGuideRunning(GameScene& s) {
        return s.mSignDodgeGuide && s.world().routines().IsRunning(s.mSignDodgeGuide);
    }
    // Clearing the handle after the stop makes dodgeGuideRunning false without asking the runner,
    // and dodgeGuideId then reads a default handle's id.
    static void stopDodgeGuide(GameScene& s) {
        s.StopRoutine(s.mSignDodgeGuide);
        s.mSignDodgeGuide = {};
    }
    static uint64_t dodgeGuideId(const GameScene& s) { return s.mSignDodgeGuide.id; }
    static GuideSwipeHint* dodgeHint(const GameScene& s) { return s.mSignDodgeHint.Get(); }
    static void dropLevelInfo(GameScene& s) { s.mLevelInfo.Reset(); }
    static bool shopTransitionPending(const GameScene& s) { return s.mShopTransitionPending; }
    static void setContinueLevelAfterShop(GameScene& s, bool v) { s.mContinueLevelAfterShop = v; }
    /// Takes the parked motorcycle away, as a lobby visit with a try-out offer leaves the road.
    static void dropHost(GameScene& s) {
        // Destroys the whole object that carries the component, at once and not at a later frame.
        // With no host this step is skipped, so a repeated call does nothing more.
        if (MotorcycleHost* host = s.mHost.Get()) s.world().DestroyImmediate(&host->object());
        // Leaves host() null whether or not there was anything to destroy.
        s.mHost.Reset();
    }
};
