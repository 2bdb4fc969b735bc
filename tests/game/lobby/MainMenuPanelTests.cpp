/*
 * Builds the shipped main menu on a test canvas and checks it from the first Initialize to its
 * destruction: binding, progress bar, card layout, safe area, alert dots and the reward icons that
 * fly into the counters. The fixture makes one menu but leaves it uninitialised, so a test can
 * change tables, saved values or sprites before calling Initialize. Tests that need several
 * layouts instantiate further copies under the same home page and destroy each one before the
 * next. The flying icons are children of the root canvas, not of the menu, which is where the
 * fixture's Flies looks for them.
 */
#include "game/lobby/MainMenuPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Screen.h"
#include "game/app/kit/AlertIconMotion.h"
#include "game/app/kit/ParticleSystemTarget.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/app/kit/UiAtlas.h"
#include "game/app/shell/CustomButton.h"
#include "game/data/ChallengeManager.h"
#include "game/data/GameManager.h"
#include "game/data/Theme.h"
#include "game/data/ThemeManager.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/data/tables/SigninTemplate.h"
#include "game/data/tables/ThemeTemplate.h"
#include "game/lobby/GameSceneSigninButton.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"

namespace {

// Used for the fixture's menu and for the extra copies that some tests make with their own
// settings.
constexpr const char* sMenuPath = "UI/Prefabs_1/Game/MainMenuPanel";

/// The shipped main menu under a stretched "HomePage" on the 1080 × 1920 root canvas, with
/// the hub started on the real tables. Not initialised: tests change what they need first.
class MainMenuTest : public ::testing::Test {
protected:
    MainMenuTest() {
        // Stands in for the sound lookup: it notes each key that is asked for and leaves the clip
        // name empty, so tests can compare keys without any audio.
        SampleSound2D::OnKey2Audio = [this](const std::string& key, std::string& clip, bool&, float&,
                                            float&) {
            sounds.push_back(key);
            clip.clear();
        };
        // Has to come before the menu is made and initialised, as the tests expect texts, balances
        // and levels from the loaded tables.
        GameManager::Init();
        SceneObject* page = host.world.CreateObject("HomePage", &ui.rect());
        // The page fills the canvas, so the menu below it is laid out for the full 1080 × 1920.
        page->UseTransform<RectTransform>().Stretch();
        homePage = &dynamic_cast<RectTransform&>(page->transform());
        menuObject = QZUtils::Instantiate(sMenuPath, homePage);
        menu = menuObject->GetComponent<MainMenuPanel>();
    }

    // For nodes that must exist: the result of Find is dereferenced unchecked, and the cast throws
    // when the node has no RectTransform.
    RectTransform& RectAt(const char* path) const {
        return dynamic_cast<RectTransform&>(*menuObject->transform().Find(path));
    }
    // The same precondition as RectAt: the path has to exist in the menu. Inactive nodes are read
    // through it too, such as hidden dots.
    SceneObject& NodeAt(const char* path) const { return menuObject->transform().Find(path)->object(); }

    // Returns the icons in child order, which is the order they were added in; tests rely on this
    // when they take the last one or split coins from gems. Icons already being destroyed are left
    // out.
    std::vector<SceneObject*> Flies() {
        std::vector<SceneObject*> flies;
        for (size_t i = 0; i < ui.rect().childCount(); ++i)
            if (SceneObject& o = ui.rect().GetChild(i)->object();
                o.name() == "RewardFly" && !o.IsDestroying())
                flies.push_back(&o);
        return flies;
    }

    // Declared before `ui`, which is built from its world: members are constructed in this order
    // and destroyed in reverse.
    GameTestWorld host{GameTestWorld::WithShell()};
    GameCanvas ui{host.world};
    RectTransform* homePage = nullptr;
    SceneObject* menuObject = nullptr;
    MainMenuPanel* menu = nullptr;
    std::vector<std::string> sounds;
};

// Removes one required node at a time and expects Initialize to throw with the full path and the
// component type. The paths must match the layout's own spelling, "AmounText" and "ProgressGri"
// included.
TEST_F(MainMenuTest, AMissingRequiredNodeIsNamedWithItsKind) {
    struct Case {
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {"FeatureButtons/TaskButton", "MainMenuPanel missing FeatureButtons/TaskButton (CustomButton)"},
        {"TopBar/GemItem/AmounText", "MainMenuPanel missing TopBar/GemItem/AmounText (Text)"},
        {"ProgressArea/ProgressBar/ProgressGri",
         "MainMenuPanel missing ProgressArea/ProgressBar/ProgressGri (GridLayoutGroup)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A fresh copy for each case, so only one node is missing at a time and the fixture's menu
        // stays whole.
        SceneObject* broken = QZUtils::Instantiate(sMenuPath, homePage);
        // Destroyed at once and not at the end of the frame, so Initialize cannot find it any
        // more.
        host.world.DestroyImmediate(&broken->transform().Find(c.path)->object());
        try {
            broken->GetComponent<MainMenuPanel>()->Initialize();
            // Reached only when Initialize returns normally, which would mean that the missing
            // node went unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const InvalidOperation& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
        // A failed call must not leave the menu marked as ready.
        EXPECT_FALSE(broken->GetComponent<MainMenuPanel>()->initialized());
    }
}

// Goes through the life of one menu: a call too early, the real call, live updates of the
// counters, a repeated call and destruction.
TEST_F(MainMenuTest, InitializeBindsOnceAndOnlyTheButtonsTakeTouches) {
    const std::shared_ptr<MainTemplate> config = GameManager::config();
    // Without a configuration Initialize returns early with nothing bound and no error, and it
    // must still work when called again later. The saved pointer is put back before that second
    // call.
    GameManager::setConfig(nullptr);
    menu->Initialize();
    EXPECT_FALSE(menu->initialized()) << "waits for the configuration";
    EXPECT_EQ(menu->motor(), nullptr);
    GameManager::setConfig(config);

    // Adds the difference, so the balance is 1049 whatever it was before. That is shown shortened
    // as "1K", and so is 1050 after the single coin added further down.
    GameManager::AddCoin(1049 - GameManager::coin(), "test");
    menu->Initialize();
    ASSERT_TRUE(menu->initialized());
    EXPECT_EQ(NodeAt("TopBar/LevelText").GetComponent<Text>()->text(), GameManager::GetText("@2022", {1}));
    EXPECT_EQ(NodeAt("TopBar/CoinItem/AmounText").GetComponent<Text>()->text(), "1K");
    EXPECT_EQ(NodeAt("FeatureButtons/WeaponButton/LabelText").GetComponent<Text>()->text(),
              GameManager::GetText("@2006"));
    EXPECT_FALSE(NodeAt("FeatureButtons/ActivityButton").activeSelf());
    EXPECT_FALSE(NodeAt("FeatureButtons/ChallengeButton/CountdownArea").activeSelf());
    EXPECT_TRUE(NodeAt("TopBar/EnergyItem").activeSelf()) << "the flag counter always shows";
    EXPECT_NE(menu->signin()->object().GetComponent<GameSceneSigninButton>(), nullptr);

    // The eight objects that may take touches. Whatever else in the menu has a graphic must let
    // them through, or a label or background could take a press meant for what lies beneath it.
    std::vector<SceneObject*> bound{&menu->motor()->object(),     &menu->weapon()->object(),
                                    &menu->task()->object(),      &menu->signin()->object(),
                                    &menu->challenge()->object(), &menu->settings()->object(),
                                    menu->leftUpgrade(),          menu->rightUpgrade()};
    // Inactive graphics are included, so a part that is hidden now cannot start taking touches
    // when it is shown later.
    for (Graphic* graphic : menuObject->GetComponentsInChildren<Graphic>(true)) {
        const bool isButton = std::find(bound.begin(), bound.end(), &graphic->object()) != bound.end();
        EXPECT_EQ(graphic->raycastTarget(), isButton) << graphic->name();
    }
    // The dots begin hidden, but their motion component must already be there for when they
    // appear.
    for (const char* dot :
         {"FeatureButtons/TaskButton/AlertIcon", "FeatureButtons/MotorcycleButton/AlertIcon"}) {
        EXPECT_FALSE(NodeAt(dot).activeSelf()) << dot;
        EXPECT_NE(NodeAt(dot).GetComponent<AlertIconMotion>(), nullptr) << dot;
    }

    GameManager::AddCoin(1, "test");
    EXPECT_EQ(NodeAt("TopBar/CoinItem/AmounText").GetComponent<Text>()->text(), "1K");
    // The counter follows the balance through a listener; nothing here asks the menu to redraw.
    GameManager::AddGem(7 - GameManager::gem(), "test");
    EXPECT_EQ(NodeAt("TopBar/GemItem/AmounText").GetComponent<Text>()->text(), "7");

    // Counted before the repeated call: building the bar twice would double the cells.
    const size_t cells = RectAt("ProgressArea/ProgressBar/ProgressGri").childCount();
    menu->Initialize();
    EXPECT_EQ(RectAt("ProgressArea/ProgressBar/ProgressGri").childCount(), cells)
        << "a second call does nothing";

    Ref<SceneObject> gone = menuObject;
    host.world.DestroyImmediate(menuObject);
    // A listener left behind would be called here on a menu that no longer exists.
    GameManager::AddCoin(5, "test");  // a destroyed menu no longer listens
    EXPECT_FALSE(gone);
}

/// The current theme's level list replaced by rows of the given kinds; "n" normal, "b" bonus,
/// "B" boss. The saved count puts the player on the theme's fourth level (index 3).
std::vector<std::shared_ptr<LevelTemplate>> LevelsOf(const std::string& kinds) {
    // Any character other than 'b' and 'B' gives a normal level, and an empty string gives an
    // empty list. Only the type is set; the other fields keep their defaults.
    std::vector<std::shared_ptr<LevelTemplate>> levels;
    for (char kind : kinds) {
        auto level = std::make_shared<LevelTemplate>();
        level->type = kind == 'b' ? LevelType::bonus : kind == 'B' ? LevelType::boss : LevelType::normal;
        levels.push_back(level);
    }
    return levels;
}

// Puts invented level lists into the current theme's row and builds a new menu for each. The first
// part checks cell count, spacing and colours, the second the icons above bonus and boss levels.
TEST_F(MainMenuTest, TheProgressBarShowsTheThemesLevels) {
    ThemeManager& themes = ThemeManager::Instance();
    // Three completed games move the player from index 0 to index 3, the fourth level, which the
    // colours below depend on.
    for (int i = 0; i < 3; ++i)
        themes.CompleteGame();
    ASSERT_EQ(themes.currentLevelIndexInTheme(), 3);
    // A reference to the theme's own row, not a copy, so a list assigned to it is the one the next
    // menu reads.
    ThemeTemplate& row = *themes.currentTheme()->themeTemplate();
    const std::string endIcon = themes.currentTheme()->next()->themeTemplate()->icon;

    struct Case {
        const char* kinds;
        size_t cells;
        float spacing;
    };
    // Spacing is the width left over divided by the gaps between cells. Ten cells of 10 leave 600
    // of 700 for 9 gaps, about 66.67 each. One cell has no gap and an empty list no cell, so both
    // expect 0 and no division by zero.
    for (const Case c :
         {Case{"", 0, 0.0f}, Case{"n", 1, 0.0f}, Case{"nnnnnnnnnn", 10, (700.0f - 100.0f) / 9.0f}}) {
        SCOPED_TRACE(c.kinds);
        row.levelList = LevelsOf(c.kinds);
        SceneObject* panel = QZUtils::Instantiate(sMenuPath, homePage);
        panel->GetComponent<MainMenuPanel>()->Initialize();
        Transform* bar = panel->transform().Find("ProgressArea/ProgressBar");
        EXPECT_EQ(bar->Find("StartIcon")->object().GetComponent<Image>()->sprite(),
                  UiAtlas::GetSprite(row.icon));
        EXPECT_EQ(bar->Find("EndIcon")->object().GetComponent<Image>()->sprite(), UiAtlas::GetSprite(endIcon))
            << "the next theme's icon";
        Transform* grid = bar->Find("ProgressGri");
        // Fatal, because the loop below reads the cells by index.
        ASSERT_EQ(grid->childCount(), c.cells);
        if (c.cells > 0) {
            EXPECT_NEAR(grid->object().GetComponent<GridLayoutGroup>()->spacing().x, c.spacing, 1e-3f);
        }
        if (c.cells == 10) {
            EXPECT_EQ(grid->object().GetComponent<GridLayoutGroup>()->cellSize(), Vec2(10.0f, 36.0f));
            for (size_t i = 0; i < 10; ++i) {
                const Image* cellBar = grid->GetChild(i)->Find("Bar")->object().GetComponent<Image>();
                // Indexes 0 to 2 are completed and green, 3 is the current level in yellow, and 4
                // to 9 are still ahead and white.
                const Color expected = i < 3    ? Color::FromRgba32(121, 255, 65)
                                       : i == 3 ? Color::FromRgba32(255, 200, 0)
                                                : Color::White();
                EXPECT_EQ(cellBar->color(), expected) << i;
                EXPECT_FALSE(cellBar->raycastTarget());
            }
        }
        // Removed at once, so the next case does not share the page with this menu.
        host.world.DestroyImmediate(panel);
    }

    // Diamonds alternate over the bonus levels only; empty sprite fields use the atlas's.
    row.levelList = LevelsOf("bnBb");
    for (bool authored : {true, false}) {
        SCOPED_TRACE(authored ? "the layout's sprites" : "atlas fallbacks");
        SceneObject* panel = QZUtils::Instantiate(sMenuPath, homePage);
        MainMenuPanel* p = panel->GetComponent<MainMenuPanel>();
        // Cleared before Initialize, which is when the sprites are chosen. In this pass both bonus
        // levels end up with the same diamond, as the atlas fallback has no second variant.
        if (!authored) p->diamondStageIcon01 = p->diamondStageIcon02 = p->bossStageIcon = nullptr;
        p->Initialize();
        Transform* grid = panel->transform().Find("ProgressArea/ProgressBar/ProgressGri");
        // Gives null for a cell without an icon, which is the expected result for the normal
        // level.
        auto icon = [&](size_t i) { return grid->GetChild(i)->Find("StageIcon"); };
        ASSERT_NE(icon(0), nullptr);
        EXPECT_EQ(icon(1), nullptr) << "normal levels have none";
        const SpriteHandle first = icon(0)->object().GetComponent<Image>()->sprite();
        const SpriteHandle boss = icon(2)->object().GetComponent<Image>()->sprite();
        const SpriteHandle second = icon(3)->object().GetComponent<Image>()->sprite();
        EXPECT_EQ(boss, UiAtlas::GetSprite("home_levelboss"));
        EXPECT_EQ(first, UiAtlas::GetSprite("home_leveldiamond"));
        EXPECT_EQ(second, UiAtlas::GetSprite(authored ? "home_leveldiamond2" : "home_leveldiamond"));
        auto& bossRect = dynamic_cast<RectTransform&>(*icon(2));
        EXPECT_EQ(bossRect.sizeDelta(), Vec2(56.0f, 56.0f));
        // The icon's height is the boss bar's 60 plus a gap of 10, so 70.
        EXPECT_EQ(bossRect.anchoredPosition(), Vec2(0.0f, 60.0f + 10.0f)) << "above the taller bar";
        host.world.DestroyImmediate(panel);
    }
}

// Three card widths lead to three layouts, worked out from side margins of 24, a bottom margin of
// 34 and a gap of 16. Side by side, the cards share 1080 - 2 × 24 - 16 = 1016.
TEST_F(MainMenuTest, TheCardsFitSideBySideOrStacked) {
    struct Case {
        const char* why;
        float cardWidth;
        float scale;
        // The expected centre of the left card, measured from the panel's lower left. A y of 0
        // means that the height is not checked for that case.
        Vec2 left;  // cards are 360 high; the panel is the whole 1080 × 1920 screen
    };
    // Two cards of 500 need 1000 and fit in 1016 unscaled. Two of 700 need 1400, so both shrink to
    // 1016 / 1400, about 0.726. Two of 760 would shrink to about 0.668, and here they are stacked
    // at 0.85: the lower card takes 306, so the upper one is centred at 34 + 306 + 16 + 153 = 509.
    const Case cases[] = {
        {"500 wide: side by side at 1", 500, 1.0f, {24 + 250, 34 + 180}},
        {"700 wide: side by side, smaller", 700, 1016.0f / 1400.0f, {24 + 350 * 1016.0f / 1400.0f, 0}},
        {"760 wide: stacked at 0.85", 760, 0.85f, {540, 34 + 1.5f * 360 * 0.85f + 16}},
    };
    // The sizes are set before Initialize, which is what lays the cards out. The caller owns the
    // returned panel and destroys it when another is to follow.
    auto fit = [&](float cardWidth) {
        SceneObject* panel = QZUtils::Instantiate(sMenuPath, homePage);
        auto& left = dynamic_cast<RectTransform&>(*panel->transform().Find("Btn/LeftButtonGround"));
        auto& right = dynamic_cast<RectTransform&>(*panel->transform().Find("Btn/RightButtonGround"));
        left.setSizeDelta({cardWidth, 360});
        right.setSizeDelta({cardWidth, 360});
        panel->GetComponent<MainMenuPanel>()->Initialize();
        return panel;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SceneObject* panel = fit(c.cardWidth);
        auto& left = dynamic_cast<RectTransform&>(*panel->transform().Find("Btn/LeftButtonGround"));
        auto& right = dynamic_cast<RectTransform&>(*panel->transform().Find("Btn/RightButtonGround"));
        EXPECT_NEAR(left.localScale().x, c.scale, 1e-3f);
        EXPECT_NEAR(right.localScale().y, c.scale, 1e-3f);
        EXPECT_NEAR(left.anchoredPosition().x, c.left.x, 1e-2f);
        if (c.left.y > 0) {
            EXPECT_NEAR(left.anchoredPosition().y, c.left.y, 1e-2f);
        }
        // The right card is anchored to the other edge, so its x is the left one's with the sign
        // turned; for the stacked pair, 540 and -540 are both the middle of the screen.
        EXPECT_NEAR(right.anchoredPosition().x, -c.left.x, 1e-2f) << "mirrored from the right edge";
        host.world.DestroyImmediate(panel);
    }

    // Wider than high: the side and bottom margins grow by 64.
    host.world.Service<Screen>().SetSize(1920, 1080);
    // The canvas has to take on the new screen size before the panel is fitted, or the cards would
    // be laid out for the upright screen.
    Canvas::ForceUpdateCanvases(host.world);
    SceneObject* panel = fit(500);
    auto& left = dynamic_cast<RectTransform&>(*panel->transform().Find("Btn/LeftButtonGround"));
    // The scale is read back and not predicted, so the two checks below test the margins alone: 24
    // + 64 = 88 at the side and 34 + 64 = 98 at the bottom.
    const float m = left.localScale().x;
    EXPECT_NEAR(left.anchoredPosition().x, 88 + 250 * m, 1e-2f);
    EXPECT_NEAR(left.anchoredPosition().y, 98 + 180 * m, 1e-2f);
}

// Recomputes the edges of cards and buttons by hand from anchors, sizes and pivots, then compares
// them. The feature row is expected to be raised just far enough to leave the gap.
TEST_F(MainMenuTest, TheFeatureButtonsClearTheCards) {
    menu->Initialize();
    auto& panel = dynamic_cast<RectTransform&>(menuObject->transform());
    const float h = panel.rect().height;
    const RectTransform& features = RectAt("FeatureButtons");
    const RectTransform& card = RectAt("Btn/LeftButtonGround");
    const RectTransform& motorcycle = RectAt("FeatureButtons/MotorcycleButton");
    // Both in the panel's space measured from its bottom edge.
    const float cardTop = card.anchoredPosition().y + card.sizeDelta().y * card.localScale().y / 2.0f;
    // The feature row is placed from the middle of the panel, hence h / 2; then come the row's own
    // lift and the button's place in it. Height times pivot leads from the pivot down to the lower
    // edge.
    const float buttonBottom = h / 2.0f + features.anchoredPosition().y + motorcycle.anchoredPosition().y -
                               motorcycle.sizeDelta().y * motorcycle.pivot().y;
    EXPECT_GT(features.anchoredPosition().y, 0.0f) << "lifted";
    // An exact gap of 24, not a minimum: a row raised too far fails as well.
    EXPECT_NEAR(buttonBottom - cardTop, 24.0f, 1e-3f);
    // The caption under each lifted button clears the cards as well.
    for (const char* path : {"FeatureButtons/MotorcycleButton", "FeatureButtons/TaskButton"}) {
        SCOPED_TRACE(path);
        const RectTransform& button = RectAt(path);
        const auto& label = dynamic_cast<const RectTransform&>(*button.Find("LabelText"));
        // The caption is placed from the button's centre, so the pivot is first moved there: a
        // pivot of 0 adds half the height, one of 0.5 adds nothing.
        const float buttonCentre = h / 2.0f + features.anchoredPosition().y + button.anchoredPosition().y +
                                   (0.5f - button.pivot().y) * button.sizeDelta().y;
        const float labelBottom =
            buttonCentre + label.anchoredPosition().y - label.sizeDelta().y * label.pivot().y;
        // The caption may come down to the top of the card but not below it; the gap of 24 is
        // measured from the button.
        EXPECT_GE(labelBottom, cardTop);
    }
}

// Uses a deliberately displaced top bar as a marker. A refit puts the bar back to its authored
// place, so a bar that stays displaced shows that no refit ran.
TEST_F(MainMenuTest, ThePanelKeepsInsideTheSafeAreaAndRefitsOnlyOnChange) {
    menu->Initialize();
    auto& panel = dynamic_cast<RectTransform&>(menuObject->transform());
    EXPECT_EQ(panel.offsetMin(), Vec2(0.0f, 0.0f));
    EXPECT_EQ(panel.offsetMax(), Vec2(0.0f, 0.0f));

    RectTransform& topBar = RectAt("TopBar");
    const Vec2 authored = topBar.anchoredPosition();
    topBar.setAnchoredPosition(authored + Vec2(5.0f, 5.0f));
    host.Frames(2);
    EXPECT_EQ(topBar.anchoredPosition(), authored + Vec2(5.0f, 5.0f)) << "nothing changed: no layout work";

    // The arguments run left, bottom, right, top: the 60 raises the panel's lower edge and the 90
    // lowers its upper edge, which gives the offsets 60 and -90 below.
    host.world.Service<Screen>().SetSafeAreaInsets(0, 60, 0, 90);  // notch and home bar, screen pixels
    host.Frames(1);
    EXPECT_EQ(topBar.anchoredPosition(), authored) << "refitted";
    EXPECT_NEAR(panel.offsetMin().y, 60.0f, 1e-3f);
    EXPECT_NEAR(panel.offsetMax().y, -90.0f, 1e-3f);

    // Displaced again, since the refit above has reset the marker.
    topBar.setAnchoredPosition(authored + Vec2(5.0f, 5.0f));
    // The safe area stays as it was, so this shows that a change in the parent's size is enough to
    // cause a refit.
    homePage->setOffsetMax({0.0f, -100.0f});  // the parent shrinks
    host.Frames(1);
    EXPECT_EQ(topBar.anchoredPosition(), authored);
}

// Runs a table of saved states through the same menu. As the dots go on and off from case to case,
// each refresh has to hide a dot as well as show it.
TEST_F(MainMenuTest, AlertDotsFollowTheirRules) {
    menu->Initialize();
    // The number of sign-in days in the table; a claim count equal to it means that nothing is
    // left to claim.
    const int32_t days = int32_t(SigninTemplate::Dic().size());
    ASSERT_GT(days, 0);
    SceneObject& signinDot = NodeAt("FeatureButtons/DailySignInButton/AlertIcon");
    SceneObject& challengeDot = NodeAt("FeatureButtons/ChallengeButton/AlertIcon");
    struct Case {
        const char* why;
        int signinTimes;
        int revives;
        int isChallenging;
        int completed;
        bool signinShown;
        bool challengeShown;
    };
    // Sign-in depends on the days claimed. For the challenge, either revives left in a running
    // challenge or completed levels without one are enough, and with neither the dot is hidden.
    const Case cases[] = {
        {"a sign-in is due; no run", 0, 0, 0, 0, true, false},
        {"every day claimed", days, 0, 0, 0, false, false},
        {"revives left", days, 2, 1, 0, false, true},
        {"rewards wait", days, 0, 0, 3, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Prefs::SetInt("__signin__times__", c.signinTimes);
        // The same due time in all cases, so the sign-in dot differs through the claim count
        // alone.
        Prefs::SetString("__next_signin_time__", "0");
        // The saved values have to be in place before this call, which takes them into memory;
        // writing them afterwards would leave the old state in use.
        GameManager::Init();  // reads the sign-in clock
        ChallengeManager& challenge = ChallengeManager::instance();
        challenge.setRemainingTimes(c.revives);
        challenge.setIsChallenging(c.isChallenging != 0);
        challenge.setCompletedLevelCount(c.completed);
        menu->RefreshAlerts();
        EXPECT_EQ(signinDot.activeSelf(), c.signinShown);
        EXPECT_EQ(challengeDot.activeSelf(), c.challengeShown);
    }
}

// Covers both sources of the dot: the one that comes with the menu's layout, and the one made for
// a button that has none.
TEST_F(MainMenuTest, TheSigninButtonOwnsItsDot) {
    menu->Initialize();
    host.Frames(2);
    SceneObject& dot = NodeAt("FeatureButtons/DailySignInButton/AlertIcon");
    auto* owner = menu->signin()->object().GetComponent<GameSceneSigninButton>();
    // Compared by address, so a second dot made beside the layout's own would fail.
    EXPECT_EQ(owner->homeDotHint(), &dot);
    EXPECT_TRUE(dot.activeSelf()) << "a first sign-in is due at once";
    // No frame runs before the next check, so the dot must react to the changed count itself.
    GameManager::setSigninTimes(1);  // claimed: the next one opens tomorrow
    EXPECT_FALSE(dot.activeSelf());

    // A sign-in button without its own dot gets the shared one.
    Image& bare = ui.MakeImage("Signin", nullptr, {100, 100});
    auto* button = bare.object().AddComponent<GameSceneSigninButton>();
    // The frames give the new component time to start; it has no dot until then.
    host.Frames(2);
    ASSERT_NE(button->homeDotHint(), nullptr);
    EXPECT_EQ(button->homeDotHint()->name(), "HomeDotHint");
    EXPECT_EQ(&button->homeDotHint()->transform().parent()->object(), &bare.object());
}

// Walks through the states in which the menu may be the target of reward icons. The panel pointer
// and the MainMenuWallet entry have to be set and cleared together.
TEST_F(MainMenuTest, ActiveWhileInitialisedAndEnabled) {
    // The menu exists and is enabled at this point, but without Initialize its counters are not
    // bound.
    EXPECT_FALSE(MainMenuPanel::activePanel()) << "not built yet";
    EXPECT_FALSE(menu->WalletCoin());
    menu->Initialize();
    EXPECT_EQ(MainMenuPanel::activePanel(), menu);
    EXPECT_EQ(menu->WalletCoin(), &RectAt("TopBar/CoinItem/Icon")) << "the counter's icon";
    // Index 2 is the flag counter, which sits in the node named EnergyItem. Numbers beyond the
    // last counter and negative ones give null.
    EXPECT_EQ(menu->WalletIcon(2), &RectAt("TopBar/EnergyItem/Icon"));
    EXPECT_EQ(menu->WalletIcon(3), nullptr);
    EXPECT_EQ(menu->WalletIcon(-1), nullptr);

    menu->setEnabled(false);
    EXPECT_FALSE(MainMenuPanel::activePanel());
    EXPECT_FALSE(MainMenuWallet::Active());
    menu->setEnabled(true);
    EXPECT_EQ(MainMenuPanel::activePanel(), menu);
    // Destroyed while still enabled, so destruction alone has to clear both entries.
    host.world.DestroyImmediate(menuObject);
    EXPECT_FALSE(MainMenuPanel::activePanel());
    EXPECT_FALSE(MainMenuWallet::Active());
}

// Checks the icons at the start and again after landing, with game time stopped throughout.
TEST_F(MainMenuTest, EightIconsFlyIntoTheCounterAndFadeWhilePaused) {
    menu->Initialize();
    RectTransform* coinIcon = &RectAt("TopBar/CoinItem/Icon");
    // With a time scale of 0, an animation driven by scaled time would never move, and the icons
    // would still be near the centre at the end.
    host.world.clock().setTimeScale(0.0f);
    menu->PlayWalletFly(true, false, std::nullopt);
    // One sound for the whole set, not one for each icon.
    EXPECT_EQ(sounds, std::vector<std::string>{"1010"});
    const std::vector<SceneObject*> flies = Flies();
    ASSERT_EQ(flies.size(), 8u);
    for (SceneObject* fly : flies) {
        const Image* image = fly->GetComponent<Image>();
        EXPECT_EQ(image->sprite(), UiAtlas::GetSprite("game_coin1"));
        EXPECT_FALSE(image->raycastTarget());
        const Vec2 at = dynamic_cast<RectTransform&>(fly->transform()).anchoredPosition();
        // The icons start scattered, up to 24 units to either side.
        EXPECT_LE(std::abs(at.x), 24.0f) << "from the canvas centre without an origin";
    }
    // Longer than the last icon's delay and its flight together. The icons still exist at this
    // point, faded out, and so can be read below.
    host.Seconds(0.9);
    // The counter sits deep inside the menu while the icons are children of the canvas, so its
    // position is converted before the two are compared.
    const Vec3 target = ParticleSystemTarget::UiToCanvas(coinIcon, ui.canvas);
    for (SceneObject* fly : flies) {
        const Vec2 at = dynamic_cast<RectTransform&>(fly->transform()).anchoredPosition();
        EXPECT_NEAR(at.x, target.x, 1e-2f);
        EXPECT_NEAR(at.y, target.y, 1e-2f);
        EXPECT_NEAR(fly->GetComponent<Image>()->color().a, 0.0f, 1e-4f);
    }
}

// The sprite is chosen by words in the path. All four paths contain "gold" as a folder, so that
// word cannot decide: "gem" wins in either case of letters, also over "flag", then comes "flag",
// and the coin is what remains.
TEST_F(MainMenuTest, TheIconFollowsThePathsWording) {
    RectTransform* coin = &RectAt("TopBar/CoinItem");
    RectTransform* gem = &RectAt("TopBar/GemItem");
    struct Case {
        const char* path;
        const char* sprite;
    };
    for (const Case c :
         {Case{"Effect/gold/GEM", "game_diamond"}, Case{"Effect/gold/flag", "game_flag"},
          Case{"Effect/gold/gemflag", "game_diamond"}, Case{"Effect/gold/gold", "game_coin1"}}) {
        SCOPED_TRACE(c.path);
        GameManager::PlayUiFly(c.path, coin, gem, ui.canvas);
        const std::vector<SceneObject*> flies = Flies();
        ASSERT_FALSE(flies.empty());
        EXPECT_EQ(flies.back()->GetComponent<Image>()->sprite(), UiAtlas::GetSprite(c.sprite));
        // Removed at once, so the next case finds its own icons only.
        for (SceneObject* fly : flies)
            host.world.DestroyImmediate(fly);
    }
}

// Covers the queue between a closed popup and the menu's return: requests add up while the menu is
// off, play together shortly after it comes on, and are then used up.
TEST_F(MainMenuTest, QueuedFliesPlayOnceTogetherWhenTheMenuIsShown) {
    menu->Initialize();
    menu->setEnabled(false);
    Image& first = ui.MakeImage("Reward1", nullptr, {10, 10}, {-100, -200});
    Image& last = ui.MakeImage("Reward2", nullptr, {10, 10}, {100, -400});
    // The two requests merge: coins from the first and gems from the second are both kept, while
    // the later origin replaces the earlier one.
    GameManager::QueueMainMenuFly(true, false, &first.transform());
    GameManager::QueueMainMenuFly(false, true, &last.transform());
    host.Frames(2);
    EXPECT_TRUE(Flies().empty()) << "waits for the menu";

    menu->setEnabled(true);
    EXPECT_TRUE(Flies().empty()) << "0.05 s later";
    // Passes the 0.05 s delay, yet stays well inside the 0.28 s that the last icons wait, so their
    // starting places can still be read.
    host.Seconds(0.1);
    std::vector<SceneObject*> flies = Flies();
    ASSERT_EQ(flies.size(), 16u) << "coins and gems in one fly";
    // The last icon of each set waits 0.28 s before it moves.
    for (SceneObject* waiting : {flies[7], flies[15]}) {
        const Vec2 start = dynamic_cast<RectTransform&>(waiting->transform()).anchoredPosition();
        EXPECT_NEAR(start.y, -400.0f, 16.01f) << "from the last origin";
        EXPECT_NEAR(start.x, 100.0f, 24.01f);
    }
    EXPECT_EQ(flies[0]->GetComponent<Image>()->sprite(), UiAtlas::GetSprite("game_coin1"));
    EXPECT_EQ(flies[15]->GetComponent<Image>()->sprite(), UiAtlas::GetSprite("game_diamond"));

    for (SceneObject* fly : flies)
        host.world.DestroyImmediate(fly);
    // Switching the menu off and on again would start anything still queued, so it shows that the
    // queue is empty.
    menu->setEnabled(false);
    menu->setEnabled(true);
    host.Seconds(0.1);
    EXPECT_TRUE(Flies().empty()) << "played once";

    // Queued without an origin, then the menu is switched off before the delayed step can run. The
    // request must be given up and not wait for the next time the menu is enabled.
    GameManager::QueueMainMenuFly(true, false, nullptr);
    menu->setEnabled(false);
    menu->setEnabled(true);
    menu->setEnabled(false);  // gone before the 0.05 s step
    host.Seconds(0.1);
    EXPECT_TRUE(Flies().empty()) << "dropped";
    menu->setEnabled(true);
    host.Seconds(0.1);
    EXPECT_TRUE(Flies().empty()) << "and not kept";
}

// An origin outside any canvas cannot be turned into a canvas position. That costs the request its
// starting place and logs a warning, but the reward itself is not lost.
TEST_F(MainMenuTest, AStartUnderNoCanvasKeepsTheFlagsAndWarns) {
    LogCapture log;
    menu->Initialize();
    // Switched off first, so the request goes through the queue and does not play at once.
    menu->setEnabled(false);
    SceneObject* loose = host.world.CreateObject("Loose");
    GameManager::QueueMainMenuFly(true, false, &loose->transform());
    EXPECT_TRUE(log.Contains("[GameManager]"));
    menu->setEnabled(true);
    host.Seconds(0.1);
    EXPECT_EQ(Flies().size(), 8u) << "still flies, from the canvas centre";
}

// The direct calls are not queued: before Initialize there is no active menu and the request is
// dropped. Afterwards the icons appear within the same call, without the delay that queued ones
// have.
TEST_F(MainMenuTest, FlyCoinFromNeedsTheActiveMenu) {
    Image& reward = ui.MakeImage("Reward", nullptr, {10, 10}, {0, -300});
    GameManager::FlyCoinFrom(&reward.transform());
    EXPECT_TRUE(Flies().empty());
    menu->Initialize();
    GameManager::FlyGemFrom(&reward.transform());
    EXPECT_EQ(Flies().size(), 8u);
}

}  // namespace
