/*
 * Checks the daily sign-in popup on the real reward tables with a fixed clock and ads answered by
 * the test. The claimed count and the clock decide which page shows and whether a day is due. A
 * claim pays directly or after an earned ad, moves the count on, and then closes the popup or
 * leaves it on a countdown. One in-flight guard covers both kinds of claim and holds from the ad
 * request to its answer or the popup's end. The paging rules, the older layout and a missing
 * resource are tested separately.
 */
#include "game/lobby/SigninPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/InvalidOperation.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/kit/UiAtlas.h"
#include "game/app/shell/CustomButton.h"
#include "game/data/GameManager.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/ShopManager.h"
#include "game/data/tables/MainTemplate.h"
#include "game/lobby/DailySignInView.h"
#include "game/lobby/SigninPresentationState.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"

namespace {

const Color sToday = Color::FromRgba32(88, 205, 128);
const Color sClaimed = Color::FromRgba32(128, 128, 128);

TEST(SigninPresentationState, PagesKeepTheDayClaimedLastWhileWaiting) {
    struct Case {
        int claimed, total;
        bool ready;
        int start;
    };
    // Pages hold five days. With 5 of 10 claimed, the waiting popup stays on the page of the day
    // just claimed (start 0) and turns to start 5 once the next day is ready. With all 10 claimed
    // it stays on the last page, at 5. An empty calendar or a negative count gives 0.
    const Case cases[] = {{0, 10, true, 0},  {5, 10, false, 0}, {5, 10, true, 5}, {10, 10, true, 5},
                          {6, 10, false, 5}, {0, 0, true, 0},   {0, 0, false, 0}, {-3, 10, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.claimed << "/" << c.total << " ready " << c.ready);
        EXPECT_EQ(SigninPresentationState::PageStart(c.claimed, c.total, c.ready), c.start);
    }
    // A claim needs a count from 0 up to one less than the total, plus a ready day; each refusal
    // here breaks one of these conditions.
    EXPECT_FALSE(SigninPresentationState::CanClaim(-1, 7, true));
    EXPECT_FALSE(SigninPresentationState::CanClaim(7, 7, true));
    EXPECT_FALSE(SigninPresentationState::CanClaim(2, 7, false));
    EXPECT_TRUE(SigninPresentationState::CanClaim(2, 7, true));
}

/// The shipped sign-in popup on the real tables (day 1: 200 coins, day 2: 20 gems, day 3:
/// weapon "1009", day 6: motorcycle "1011"), a local clock pinned at noon and ads answered by
/// hand.
class SigninPanelTest : public ::testing::Test {
protected:
    SigninPanelTest() {
        // Pinned before Init(), so nothing set up there can depend on the real date. Noon leaves
        // exactly 12 hours to the next local day.
        host.world.wallClock().SetFixed(LocalDateTime{2026, 5, 10, 12, 0, 0, 0});
        host.shell->adLayer = true;
        GameManager::Init();
    }

    SigninPanel* Open() {
        // Both callbacks write to the fixture, so a test can still read the results after the
        // popup has gone.
        SigninPanel::Create(
            &ui.rect(), [this] { ++closed; }, [this](bool isWeapon) { changed.push_back(isWeapon); });
        SigninPanel* panel = ui.rect().GetComponentInChildren<SigninPanel>(true);
        ref = panel;
        return panel;
    }
    /// The 0-based day `claimed` is due: claimed count set, then the next local day.
    void DueOn(int claimed) {
        GameManager::setSigninTimes(claimed);
        // A whole day passes, so the time of day stays the same and a countdown started afterwards
        // still reads 12 hours.
        host.world.wallClock().AdvanceSeconds(24 * 3600);
    }
    // Goes through ref, so a test must have called Open() and the popup must still exist.
    DailySignInView& View() const { return *ref->modernView(); }
    Transform& Node(const std::string& path) const { return *View().transform().Find(path); }
    template <class T> T& At(const std::string& path) const { return *Node(path).object().GetComponent<T>(); }
    bool Shown(const std::string& path) const { return Node(path).object().activeSelf(); }

    // Collects the claim events in the order they were sent; events without fields are left out.
    std::vector<nlohmann::json> Activities() const {
        std::vector<nlohmann::json> found;
        for (const auto& [name, fields] : host.shell->events)
            if (name == "gt_activity" && fields) found.push_back(*fields);
        return found;
    }
    void Answer(bool earned) const {
        // Copied before the call, so the callback stays valid even if answering changes the
        // shell's stored one.
        auto done = host.shell->rewardedDone;
        ASSERT_TRUE(done);
        done(earned);
    }

    GameTestWorld host{GameTestWorld::WithShell()};
    GameCanvas ui{host.world};
    Ref<SigninPanel> ref;
    int closed = 0;
    std::vector<bool> changed;
};

TEST_F(SigninPanelTest, AFreshSaveShowsTheFirstPageWithDayOneDue) {
    Open();
    // Slots and day labels count from 1, while the calendar's own index counts from 0.
    for (int i = 1; i <= 5; ++i) {
        const std::string slot = "PanelBackground/RewardsArea/DayRewardItem0" + std::to_string(i);
        SCOPED_TRACE(slot);
        EXPECT_TRUE(Shown(slot));
        EXPECT_EQ(At<Text>(slot + "/DayText").text(), GameManager::GetText("@5002", {i}));
        EXPECT_FALSE(Shown(slot + "/ClaimedIcon"));
    }
    EXPECT_EQ(At<Image>("PanelBackground/RewardsArea/DayRewardItem01").color(), sToday);
    EXPECT_EQ(At<Text>("PanelBackground/RewardsArea/DayRewardItem01/RewardAmountText").text(), "X200");
    EXPECT_EQ(At<Text>("PanelBackground/RewardsArea/DayRewardItem03/RewardAmountText").text(), "")
        << "a weapon day shows no amount";
    EXPECT_TRUE(View().collect()->object().activeSelf());
    EXPECT_TRUE(View().bonus()->object().activeSelf());
    EXPECT_FALSE(View().countdown()->activeSelf());
    EXPECT_FALSE(View().status()->object().activeSelf());
    // The bonus shows the multiplied amount: 200 coins times 3.
    EXPECT_EQ(At<Text>("PanelBackground/ActionButtons/BonusCollectButton/RewardAmountText").text(), "600");
    EXPECT_EQ(
        At<Text>("PanelBackground/ActionButtons/BonusCollectButton/MultiplierBadge/MultiplierText").text(),
        "x3");
    EXPECT_EQ(At<Image>("PanelBackground/ActionButtons/CollectButton").sprite(),
              UiAtlas::GetSprite("store_button1"));
    EXPECT_EQ(View().bonus()->adTrack, eAdsTag::reward_signin_getfree);
}

TEST_F(SigninPanelTest, APlainClaimPaysTheDayOnceQueuesTheFlyAndCloses) {
    Open();
    const int coins = GameManager::coin();
    ref->OnClickGet();
    EXPECT_EQ(GameManager::coin(), coins + 200);
    EXPECT_EQ(GameManager::signinTimes(), 1);
    // From noon to midnight is 12 * 3600 = 43200 seconds; a fixed 24-hour wait would give twice
    // that.
    EXPECT_EQ(GameManager::signinRemainingTimes(), 12 * 3600) << "the next day opens at local midnight";
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(SigninPanel::claimInFlight());
    const auto activities = Activities();
    ASSERT_EQ(activities.size(), 1u);
    EXPECT_EQ(activities[0].value("activity_name", ""), "signin");
    EXPECT_EQ(activities[0].value("reward_name", ""), "coin");
    EXPECT_EQ(activities[0].value("reward_num", 0), 200);
    // The multiple paid, 1 for a plain claim; the bonus claim reports 3 here.
    EXPECT_EQ(activities[0].value("ext", 0), 1);
    // No frame has run since the close, so the popup still exists and a late tap can reach it.
    ref->OnClickGet();
    EXPECT_EQ(GameManager::coin(), coins + 200) << "the day is no longer due";
}

TEST_F(SigninPanelTest, TheBonusPaysOnlyTheFirstEarnedAnswerForTheSameDay) {
    enum class Then { earned, notEarned, twice, destroyed, dayMoved };
    struct Case {
        const char* name;
        Then then;
        int paid;
    };
    // The payout is 600 or nothing. A second answer adds nothing, and an earned answer pays
    // nothing once the popup has gone or the count has moved.
    const Case cases[] = {{"earned", Then::earned, 600},
                          {"not earned", Then::notEarned, 0},
                          {"answered twice", Then::twice, 600},
                          {"popup gone", Then::destroyed, 0},
                          {"day moved", Then::dayMoved, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the calendar back to day one and makes it due, so each pass has the same 200 coins
        // at stake.
        DueOn(0);
        Open();
        const int coins = GameManager::coin();
        // Dropped so that the activity count below covers this case alone.
        host.shell->events.clear();
        ref->OnClickGetfree();
        ASSERT_TRUE(SigninPanel::claimInFlight());
        EXPECT_FALSE(View().close()->enabled()) << "no closing while the ad runs";
        // The plain claim is tried while the ad is still open; without the guard the day could be
        // paid twice.
        ref->OnClickGet();
        EXPECT_EQ(GameManager::coin(), coins) << "a second claim waits";
        if (c.then == Then::destroyed) {
            // Destroyed with the ad unanswered. The guard must clear here, or later popups could
            // not start a claim.
            host.world.DestroyImmediate(&ref->object());
            EXPECT_FALSE(SigninPanel::claimInFlight()) << "the guard goes with its owner";
        }
        // The count moves from 0 to 1 while the ad runs, so the answer belongs to a day that is no
        // longer the current one.
        if (c.then == Then::dayMoved) GameManager::setSigninTimes(1);
        // In every case but "not earned" the ad reports success, so a zero payout there comes from
        // the popup's own checks.
        Answer(c.then != Then::notEarned);
        if (c.then == Then::twice) Answer(true);
        EXPECT_EQ(GameManager::coin(), coins + c.paid);
        EXPECT_FALSE(SigninPanel::claimInFlight());
        const auto activities = Activities();
        EXPECT_EQ(activities.size(), c.paid ? 1u : 0u);
        if (c.paid) {
            EXPECT_EQ(activities[0].value("reward_num", 0), 200) << "the amount before the multiple";
            EXPECT_EQ(activities[0].value("ext", 0), 3);
        }
        host.Frames(1);
        // Some cases leave the popup open and others have already removed it. Closing what remains
        // keeps the next Open() from finding an old one.
        if (ref) ref->Close();
        host.Frames(1);
    }
}

TEST_F(SigninPanelTest, AWeaponDayGivesAndEquipsTheWeaponAndStaysOpenOnTheCountdown) {
    // Index 2 is day 3, the weapon day.
    DueOn(2);
    Open();
    EXPECT_FALSE(View().bonus()->object().activeSelf());
    EXPECT_EQ(At<Image>("PanelBackground/ActionButtons/CollectButton").sprite(),
              UiAtlas::GetSprite("store_button2"));
    // The bonus button is hidden, but the handler is called directly to show that it refuses by
    // itself.
    ref->OnClickGetfree();
    EXPECT_TRUE(host.shell->rewarded.empty()) << "no ad on an equipment day";

    const auto& weapon = ShopManager::Instance().weaponDic().at("1009");
    // Checked before the claim, so the ownership seen afterwards must come from it.
    EXPECT_FALSE(weapon->getted()) << "an event reward is not owned before its day";
    ref->OnClickGet();
    EXPECT_TRUE(weapon->getted());
    EXPECT_EQ(ShopManager::Instance().selectedWeapon(), weapon);
    // The flag true stands for a weapon, and a single entry means the caller was told once.
    EXPECT_EQ(changed, std::vector<bool>{true});
    // Unlike a coin day, an equipment day keeps the popup open, now showing the countdown.
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(GameManager::signinTimes(), 3);
    EXPECT_TRUE(View().countdown()->activeSelf());
    EXPECT_EQ(View().countdownTime()->text(), "12:00:00");
    const auto activities = Activities();
    ASSERT_EQ(activities.size(), 1u);
    EXPECT_EQ(activities[0].value("reward_name", ""), "weapon");
    EXPECT_EQ(activities[0].value("reward_num", 0), 1);
}

TEST_F(SigninPanelTest, ADayTheShopCannotGiveIsPassedOverWithAWarning) {
    // Main row "1008" offers neither the day-3 weapon nor the day-6 motorcycle.
    GameManager::setConfig(MainTemplate::Find("1008"));
    DueOn(2);
    ASSERT_EQ(ShopManager::Instance().weaponDic().count("1009"), 0u);
    Open();
    // Starts after Open(), so the warning it finds was written by the claim.
    LogCapture log;
    ref->OnClickGet();
    EXPECT_TRUE(log.Contains("[Signin] day 3"));
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(Activities().empty()) << "nothing given, nothing tracked";
    // The day is used up although nothing was given; otherwise the calendar would stay stuck on a
    // day it cannot pay.
    EXPECT_EQ(GameManager::signinTimes(), 3) << "the calendar moves on";
    EXPECT_TRUE(View().countdown()->activeSelf());
}

TEST_F(SigninPanelTest, AClaimJustBeforeMidnightOpensTheNextDayAtMidnight) {
    host.world.wallClock().SetFixed(LocalDateTime{2026, 5, 10, 23, 59, 30, 0});
    Open();
    ref->OnClickGetfree();
    // An ad without a reward leaves the day due and frees the guard, so the plain claim that
    // follows still works.
    Answer(false);
    ref->OnClickGet();
    ASSERT_EQ(closed, 1);
    // Lets the closed popup go, so the second Open() returns the new one.
    host.Frames(1);
    Open();
    EXPECT_EQ(View().countdownTime()->text(), "00:00:30");
    // 30 seconds remain, so 31 passes midnight by one second.
    host.world.wallClock().AdvanceSeconds(31);
    EXPECT_FALSE(View().collect()->object().activeSelf()) << "nothing renders without a frame";
    // A little over a second of frames is enough for the open popup to notice the new day and
    // redraw.
    host.Seconds(1.1);
    EXPECT_TRUE(View().collect()->object().activeSelf());
    EXPECT_EQ(At<Image>("PanelBackground/RewardsArea/DayRewardItem01").color(), sClaimed);
    EXPECT_EQ(At<Image>("PanelBackground/RewardsArea/DayRewardItem02").color(), sToday);
}

TEST_F(SigninPanelTest, AFullyClaimedCalendarShowsItsLastPageAndOnlyTheCloseButton) {
    // Seven claimed is the whole calendar. The last page starts at index 5, so slot 1 shows day 6,
    // slot 2 day 7, and the other slots have no day.
    GameManager::setSigninTimes(7);
    Open();
    EXPECT_TRUE(Shown("PanelBackground/RewardsArea/DayRewardItem01"));
    EXPECT_TRUE(Shown("PanelBackground/RewardsArea/DayRewardItem02"));
    EXPECT_FALSE(Shown("PanelBackground/RewardsArea/DayRewardItem03"));
    EXPECT_EQ(At<Text>("PanelBackground/RewardsArea/DayRewardItem01/DayText").text(),
              GameManager::GetText("@5002", {6}));
    EXPECT_TRUE(Shown("PanelBackground/RewardsArea/DayRewardItem02/ClaimedIcon"));
    EXPECT_TRUE(View().status()->object().activeSelf());
    EXPECT_EQ(View().status()->text(), GameManager::GetText("@5005"));
    EXPECT_FALSE(View().collect()->object().activeSelf());
    EXPECT_FALSE(View().bonus()->object().activeSelf());
    EXPECT_FALSE(View().countdown()->activeSelf());
    EXPECT_TRUE(View().close()->enabled());
    // A direct call must not push the count past the end.
    ref->OnClickGet();
    EXPECT_EQ(GameManager::signinTimes(), 7);
}

TEST_F(SigninPanelTest, ALayoutWithoutTheViewUsesTheOlderNodes) {
    SceneObject* root = host.world.CreateObject("SigninPanel", &ui.rect());
    root->UseTransform<RectTransform>();
    // Builds one bare node and adds a Text or an Image on request, which are the parts the older
    // layout looks for.
    auto add = [&](const char* name, Transform* parent, bool text, bool image) {
        SceneObject* node = host.world.CreateObject(name, parent);
        node->UseTransform<RectTransform>();
        if (text) node->AddComponent<Text>();
        if (image) node->AddComponent<Image>();
        return &node->transform();
    };
    // The buttons get an Image alone; the CustomButton raised near the end is added by the panel.
    for (const char* name : {"get", "getfree", "close"})
        add(name, &root->transform(), false, true);
    for (const char* name : {"getfreeCount", "multiple", "remainingTimeCount", "completed", "@5001"})
        add(name, &root->transform(), true, false);
    add("getfreeCoin", &root->transform(), false, true);
    add("remainingTime", &root->transform(), false, false);
    for (int i = 1; i <= 5; ++i) {
        Transform* item = add(("item0" + std::to_string(i)).c_str(), &root->transform(), false, false);
        add("bg", item, false, true);
        add("icon", item, false, true);
        add("title", item, true, false);
        add("count", item, true, false);
        add("getted", item, false, false);
    }
    // Attached after all the nodes exist, because the panel finds and fills them right away.
    SigninPanel* panel = root->AddComponent<SigninPanel>();
    auto text = [&](const char* path) {
        return root->transform().Find(path)->object().GetComponent<Text>()->text();
    };
    EXPECT_EQ(text("@5001"), GameManager::GetText("@5001"));
    EXPECT_EQ(text("multiple"), "x3");
    EXPECT_EQ(text("getfreeCount"), "600");
    EXPECT_EQ(text("item02/title"), GameManager::GetText("@5002", {2}));
    // The older layout writes "x 200" where the newer view writes "X200", so the two formats are
    // checked separately.
    EXPECT_EQ(text("item01/count"), "x 200");
    EXPECT_EQ(root->transform().Find("item01/bg")->object().GetComponent<Image>()->color(),
              Color::FromRgba32(120, 233, 101));
    EXPECT_EQ(dynamic_cast<RectTransform&>(*root->transform().Find("get")).anchoredPosition(),
              Vec2(-165, 90));
    EXPECT_FALSE(root->transform().Find("remainingTime")->object().activeSelf());

    const int coins = GameManager::coin();
    root->transform().Find("get")->object().GetComponent<CustomButton>()->onClick.Raise();
    EXPECT_EQ(GameManager::coin(), coins + 200);
    // No frame has run since the tap, so the panel still exists and only reports that it is
    // closing.
    EXPECT_TRUE(panel->closing());
}

TEST(SigninPanelErrors, AMissingHolderBuildsNothing) {
    GameTestWorld host(std::filesystem::path(MOTOBRAWL_SOURCE_DIR) / "tests" / "fixtures" / "popups");
    GameCanvas canvas{host.world};
    try {
        // Both callbacks are null, which does no harm here because the error comes before either
        // is needed.
        SigninPanel::Create(&canvas.rect(), nullptr, nullptr);
        ADD_FAILURE() << "no error";
    } catch (const InvalidOperation& error) {
        EXPECT_STREQ(error.what(), "DailySignInResources is missing its prefab reference.");
    }
    EXPECT_EQ(canvas.rect().childCount(), 0u);
}

}  // namespace
