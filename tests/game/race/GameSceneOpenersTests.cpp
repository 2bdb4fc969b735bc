// The home page's buttons on the shipped scene: each popup over the hidden home page and back, the
// settings button in a challenge run, the shield's ad, the fan page and its reward on return, the
// store channel's call and the rebuild of the player's motorcycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/app/shell/QZApplication.h"
#include "game/app/shell/QZApplicationImp.h"
#include "game/app/shell/ZelvadRewardAds.h"
#include "game/data/GameManager.h"
#include "game/lobby/ChallengePanel.h"
#include "game/lobby/RewardBox.h"
#include "game/lobby/SettingPanel.h"
#include "game/lobby/SigninPanel.h"
#include "game/lobby/TaskPanel.h"
#include "game/race/GameScene.h"
#include "game/riders/MotorcycleHost.h"
#include "platform/common/Platform.h"
#include "support/GameSceneTestAccess.h"
#include "support/RaceHost.h"

namespace {

// The lobby as the player finds it once whatever the visit opened by itself is closed.
GameScene* Lobby(RaceHost& race) {
    // The result of Load is handed on unchecked, so the tests assert that it is not null before
    // they use it. Closing the popups first matters to the lookups by type: a popup found later
    // was opened by the test.
    GameScene* scene = race.Load();
    race.ClosePopups();
    return scene;
}

// Every instantiation has the same signature, so the case table can keep them in one function
// pointer column. The T that is found is upcast to PopupPanel; null means the world holds none.
template <class T> PopupPanel* Opened(RaceHost& race) {
    return race.host.world.FindObjectOfType<T>();
}

}  // namespace

// The cases run on one scene in turn, so each must bring the home page back before the next one
// can check that its press hides it.
TEST(GameSceneOpeners, EachPopupOpensOverTheHiddenHomePageAndBringsItBack) {
    struct Case {
        const char* what;
        void (GameScene::*press)();
        PopupPanel* (*find)(RaceHost&);
        const char* tracked;  // null: not tracked
    };
    const Case cases[] = {
        {"settings", &GameScene::OnClickSetting, &Opened<SettingPanel>, nullptr},
        {"sign-in", &GameScene::OnClickSignin, &Opened<SigninPanel>, "signin"},
        {"tasks", &GameScene::OnClickTask, &Opened<TaskPanel>, "task"},
        {"challenge", &GameScene::OnClickChallenge, &Opened<ChallengePanel>, "challenge"},
    };
    RaceHost race(RaceHost::Save::AtLevel(12));
    GameScene* scene = Lobby(race);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->ccHomePage()->activeSelf());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The count is compared as a difference, so clicks recorded earlier under the same name do
        // not matter.
        const int before = c.tracked ? race.Clicks(c.tracked) : 0;
        (scene->*c.press)();
        PopupPanel* popup = c.find(race);
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->transform().IsChildOf(*scene->ccPopupLayerTransform()));
        EXPECT_FALSE(scene->ccHomePage()->activeSelf());
        if (c.tracked) {
            EXPECT_EQ(race.Clicks(c.tracked), before + 1);
        }
        popup->Close();
        // The close gets one frame to take effect before the home page and the lookup are checked.
        race.Frames(1);
        EXPECT_TRUE(scene->ccHomePage()->activeSelf());
        EXPECT_EQ(c.find(race), nullptr);
    }
}

// The dot is put up by hand, so there is one to clear whatever the save would show.
TEST(GameSceneOpeners, TheTaskButtonLosesItsDotOnThePress) {
    RaceHost race(RaceHost::Save::AtLevel(12));
    GameScene* scene = Lobby(race);
    ASSERT_NE(scene, nullptr);
    Transform* button = scene->cctaskBtnTransform();
    ASSERT_NE(button, nullptr);
    scene->ShowDotHint(button);
    scene->OnClickTask();
    // Two outcomes pass: a removed AlertIcon gives null, a hidden one gives an inactive object.
    SceneObject* dot = button->Find("AlertIcon") ? &button->Find("AlertIcon")->object() : nullptr;
    EXPECT_TRUE(!dot || !dot->activeSelf());
}

TEST(GameSceneOpeners, TheSettingsButtonOfAChallengeRunLeadsBackToTheNormalGame) {
    RaceHost race(RaceHost::Save::AtLevel(12));
    GameScene* scene = Lobby(race);
    ASSERT_NE(scene, nullptr);
    // The static mode is switched after the load, so the press alone meets the challenge mode.
    GameScene::sceneMode = GameScene::SceneMode::challenge;
    scene->OnClickSetting();
    EXPECT_EQ(race.host.world.FindObjectOfType<SettingPanel>(), nullptr);
    EXPECT_EQ(GameScene::sceneMode, GameScene::SceneMode::normal);
}

// The reward takes two steps in order: the click that sets the flag, then a gain of focus. A gain
// before the click and a loss after it are therefore tried as well, and neither may open a box.
TEST(GameSceneOpeners, TheFanPageOpensOnceAndItsRewardWaitsForTheReturn) {
    RaceHost race(RaceHost::Save::AtLevel(12));
    GameScene* scene = Lobby(race);
    ASSERT_NE(scene, nullptr);
    scene->OnFocus(true);
    EXPECT_EQ(race.host.world.FindObjectOfType<RewardBox>(), nullptr) << "nothing before the visit";

    scene->OnClickFacebookFansUrl();
    EXPECT_EQ(race.Clicks("homefb"), 1);
    ASSERT_EQ(race.host.device->openedUrls().size(), 1u);
    EXPECT_EQ(race.host.device->openedUrls()[0], GameManager::facebookFansUrl());
    EXPECT_TRUE(GameManager::justClickFacebookFansUrl());

    scene->OnFocus(false);
    EXPECT_EQ(race.host.world.FindObjectOfType<RewardBox>(), nullptr) << "only a return pays";
    scene->OnFocus(true);
    RewardBox* box = race.host.world.FindObjectOfType<RewardBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 300);
    EXPECT_EQ(box->tag(), "fb");
    EXPECT_TRUE(scene->ccHomePage()->activeSelf()) << "the reward popup leaves the home page up";
    scene->OnFocus(true);  // the open box comes back: one close, one event
    // The flag or the box must stop a second gain of focus from stacking another reward, so the
    // boxes are counted instead of looking one up.
    EXPECT_EQ(race.host.world.FindObjectsOfType<RewardBox>().size(), 1u);
    box->Close();
    EXPECT_EQ(race.Clicks("fbcollect"), 1);
}

TEST(GameSceneOpeners, TheStoreChannelButtonCallsItsJavaActivity) {
    RaceHost race(RaceHost::Save::AtLevel(12));
    GameScene* scene = Lobby(race);
    ASSERT_NE(scene, nullptr);
    scene->OnClickOppoEnter();
    const auto& calls = Platform::Of(race.host.world).java().calls();
    // back() needs a non-empty list. The last call alone is compared, so Java calls made while
    // loading do not matter.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().className, "com.qzsoft.oppo.QZOppoActivity");
    EXPECT_EQ(calls.back().method, "JumpLeisureSubject");
    EXPECT_TRUE(calls.back().args.empty());
}

TEST(GameSceneOpeners, TheShieldComesWithAWatchedAdOnly) {
    RaceHost race(RaceHost::Save::AtLevel(12));
    GameScene* scene = Lobby(race);
    ASSERT_NE(scene, nullptr);
    MotorcycleHost* host = GameSceneTestAccess::host(*scene);
    ASSERT_NE(host, nullptr);
    scene->OnClickShield();  // no ad to be had: nothing changes
    // The wait gives a late answer time to arrive before the shield is checked.
    race.Seconds(0.2);
    EXPECT_FALSE(host->hasShield());
    EXPECT_TRUE(scene->ccHomePage()->activeSelf());
}

// The active shell whose rewarded videos are answered by the test, as late as it likes.
class RewardingShell : public QZApplicationImp {
public:
    // With an ad reported as available, the press gets as far as ShowRewarded.
    bool IsRewardedAvailable() override { return true; }
    void ShowRewarded(eAdsTag tag, std::function<void(bool)> completed) override {
        tags.push_back(tag);
        // The callback is kept instead of called, so the press returns while the video is still
        // unfinished. A later request replaces it.
        pending = std::move(completed);
    }
    std::vector<eAdsTag> tags;
    // Empty until the first ShowRewarded. Calling an empty std::function throws, so the test
    // checks the tags before it answers.
    std::function<void(bool)> pending;
};

TEST(GameSceneOpeners, AWatchedAdShieldsTheMotorcycleThatIsThePlayersWhenItEnds) {
    RewardingShell* shell = nullptr;
    // The callback puts the shell on the application object while the host starts up, so it is in
    // place before the scene loads.
    RaceHost race(RaceHost::Save::AtLevel(12), GameTestWorld::RepoAssets(),
                  [&shell](SceneObject& app) { shell = app.AddComponent<RewardingShell>(); });
    GameScene* scene = Lobby(race);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(shell, nullptr);
    std::vector<std::string> sounds;
    // The hook notes each requested key and clears the clip name.
    SampleSound2D::OnKey2Audio = [&sounds](const std::string& key, std::string& clip, bool&, float&, float&) {
        sounds.push_back(key);
        clip.clear();
    };
    // A shield button as a home page may carry one.
    SceneObject* button = race.host.world.CreateObject("shieldBtn", &scene->ccHomePage()->transform());
    Ref<MotorcycleHost> before(GameSceneTestAccess::host(*scene));
    ASSERT_TRUE(before);

    scene->OnClickShield();
    ASSERT_EQ(shell->tags, std::vector<eAdsTag>{eAdsTag::reward_shield});
    race.Frames(10);
    EXPECT_FALSE(before->hasShield()) << "nothing while the video plays";
    // A rebuild while it plays: the shield goes on the motorcycle that is the player's at the end.
    scene->ResetHostPlayer();
    MotorcycleHost* now = GameSceneTestAccess::host(*scene);
    ASSERT_NE(now, nullptr);
    // Sounds of the load and the rebuild are dropped, so the count below covers the reward alone.
    sounds.clear();
    shell->pending(true);
    EXPECT_TRUE(now->hasShield());
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "1033"), 1);
    // The button was created after the load, so the scene has to look it up at the time of the
    // reward or the press.
    EXPECT_FALSE(button->activeSelf());
    EXPECT_TRUE(scene->ccHomePage()->activeSelf()) << "the home page stays as it is";

    // A video that ends after the scene went shields nothing and does not fail.
    scene->OnClickShield();
    // The callback is moved out of the shell and called once the scene is destroyed, so it must
    // not rely on the scene still being there.
    auto late = std::move(shell->pending);
    GameSceneTestAccess::dropHost(*scene);
    race.host.world.DestroyImmediate(&scene->object());
    late(true);
}

TEST(GameSceneOpeners, AResetBuildsANewMotorcycleWithItsFlash) {
    RaceHost race(RaceHost::Save::AtLevel(12));
    GameScene* scene = Lobby(race);
    ASSERT_NE(scene, nullptr);
    // A Ref turns false when its object is destroyed, which a raw pointer could not show.
    Ref<MotorcycleHost> old(GameSceneTestAccess::host(*scene));
    ASSERT_TRUE(old);
    scene->ResetHostPlayer();
    EXPECT_FALSE(old);
    MotorcycleHost* host = GameSceneTestAccess::host(*scene);
    ASSERT_NE(host, nullptr);
    EXPECT_NE(host->transform().Find("Explode"), nullptr);
    // The extra 0.2 s leaves room for the frame in which the flash is removed.
    race.Seconds(2.2);
    EXPECT_EQ(host->transform().Find("Explode"), nullptr) << "the flash is gone after 2 s";
}
