// The race HUD on the shipped assets: its binding, the pre-race strip, the race display with
// progress, chests and rank, its hints and its pause button.
#include "game/race/GameSceneLevelInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/InvalidOperation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/shell/CustomButton.h"
#include "game/data/GameManager.h"
#include "game/data/Theme.h"
#include "game/data/ThemeManager.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/data/tables/ThemeTemplate.h"
#include "game/lobby/ChallengeLevelsInfo.h"
#include "game/race/PausePanel.h"
#include "game/riders/MotorcycleHost.h"
#include "game/world/GameWorldMap.h"
#include "game/world/MapElementGem.h"
#include "support/GameSceneTestAccess.h"
#include "support/LogCapture.h"
#include "support/RaceHost.h"
#include "support/TempFolder.h"

namespace {
using Access = GameSceneTestAccess;

// Null when the world holds no HUD, so that a test can assert on the pointer; front() on an empty
// vector would be undefined behaviour. With several HUDs the first one found counts.
GameSceneLevelInfo* HudOf(RaceHost& race) {
    auto found = race.host.world.FindObjectsOfType<GameSceneLevelInfo>(true);
    return found.empty() ? nullptr : found.front();
}

SceneObject* Find(GameSceneLevelInfo& hud, const char* name) {
    return QZUtils::FindObjectByNameInAllChildren(&hud.object(), name);
}

// A missing node gives null here rather than a crash. Most callers dereference the result straight
// away, so a node renamed in the HUD's template stops the test run instead of failing a single
// check.
template <class T> T* FindComponent(GameSceneLevelInfo& hud, const char* name) {
    SceneObject* node = Find(hud, name);
    return node ? node->GetComponent<T>() : nullptr;
}

// The expected colours are decimals rounded to seven places, such as 0.4745098 for 121/255, so
// exact equality would be too strict. One step of an 8-bit channel is about 0.0039, well above the
// 1e-4 allowed, so a neighbouring shade still fails.
bool SameColor(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
           std::abs(a.a - b.a) < 1e-4f;
}
}  // namespace

TEST(GameSceneLevelInfo, TheShippedHudIsPackedAndOnlyItsPauseButtonTakesTouches) {
    // Created before the load, because the binding line checked below is written while the scene
    // comes up. It also lets the error count at the end cover everything from load to pause.
    LogCapture log;
    RaceHost race;
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    GameSceneLevelInfo* hud = HudOf(race);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->object().name(), "InGameHud");
    EXPECT_EQ(hud->transform().parent(), scene->ccTopLayerTransform());
    EXPECT_TRUE(hud->packed());
    EXPECT_TRUE(hud->modern());
    EXPECT_TRUE(log.Contains("[TreasureAim] BindPackedHud aimButton=AimButton rect=ok "
                             "combatButtons=CombatButtons active=True usesPackedHud=True"));
    SceneObject* pause = Find(*hud, "PauseButton");
    for (Graphic* graphic : hud->object().GetComponentsInChildren<Graphic>(true)) {
        SCOPED_TRACE(graphic->object().name());
        // The comparison works both ways: a graphic on the pause button's own object must take
        // touches, and one anywhere else must not. A graphic on a child of the button counts as
        // elsewhere.
        EXPECT_EQ(graphic->raycastTarget(), &graphic->object() == pause);
    }
    // The HUD carries its own pause and hint banner, so the scene's are put away.
    EXPECT_FALSE(scene->ccpause()->activeSelf());
    EXPECT_FALSE(scene->ccgameTipsNode()->activeSelf());
    for (const char* hidden : {"inGameNode", "bossNode", "challengeNode", "CombatButtons", "AttackHint",
                               "UrgentTask", "UrgentTaskCard", "UrgentTaskCard_1", "AimButton", "GunBar"}) {
        SCOPED_TRACE(hidden);
        EXPECT_FALSE(Find(*hud, hidden)->activeSelf());
    }
    // This box is put away by its alpha and not by SetActive, so testing activeSelf here would not
    // show whether it is hidden.
    EXPECT_EQ(FindComponent<CanvasGroup>(*hud, "aiInfoBox")->alpha(), 0.0f);

    // A touch in the middle of the screen still reaches the steering, and the HUD's own pause
    // button pauses the race.
    race.Press(RaceHost::Centre());
    race.Frames(2);
    race.Release(RaceHost::Centre());
    race.Frames(2);
    // Fatal, because the rest only means something once the press has started the race: the pause
    // button and inGameNode are switched on by that start.
    ASSERT_TRUE(Access::playing(*scene));
    EXPECT_TRUE(pause->activeInHierarchy());
    EXPECT_TRUE(Find(*hud, "inGameNode")->activeSelf());
    EXPECT_FALSE(Find(*hud, "launchNode")->activeSelf());
    // Exactly one listener is wanted; with two, a single tap would run the pause handler twice.
    EXPECT_EQ(pause->GetComponent<CustomButton>()->onClick.ListenerCount(), 1u);
    // Raises the event directly instead of pressing the screen, so this part proves the binding
    // and not the hit test. Which graphics take touches was settled by the loop above.
    pause->GetComponent<CustomButton>()->onClick.Raise();
    EXPECT_TRUE(Access::frozen(*scene));
    EXPECT_EQ(race.host.world.FindObjectsOfType<PausePanel>(true).size(), 1u);
    EXPECT_EQ(hud->object().GetComponent<CanvasGroup>()->alpha(), 0.0f) << "hidden while paused";
    // The listener goes together with the HUD's alpha, so raising the button again during the
    // pause cannot open a second panel.
    EXPECT_EQ(pause->GetComponent<CustomButton>()->onClick.ListenerCount(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Builds a bare HUD by hand in a loaded world. Without a PauseButton node the component has
// nothing to bind, and it must say so by returning false so that the caller can fall back on the
// scene's own nodes.
TEST(GameSceneLevelInfo, AHudWithoutPauseButtonIsLegacyAndLeavesPauseAndTipsToTheScene) {
    RaceHost race;
    ASSERT_NE(race.Load(), nullptr);
    SceneObject* root = race.host.world.CreateObject("LegacyHud");
    root->UseTransform<RectTransform>();
    SceneObject* hint = race.host.world.CreateObject("description");
    hint->UseTransform<RectTransform>().SetParent(&root->transform(), false);
    hint->AddComponent<Text>()->setText("authored");
    // Added last on purpose: the component looks up its nodes as it is added, so the description
    // node has to be in place by then. That its authored text is already empty below shows the
    // binding happens in this call.
    auto* hud = root->AddComponent<GameSceneLevelInfo>();
    EXPECT_FALSE(hud->packed());
    EXPECT_FALSE(hud->modern()) << "the shipped holder replaces no containers";
    EXPECT_EQ(hint->GetComponent<Text>()->text(), "");
    // The scene pointer is null, so the refusal has to come from the missing button before the
    // scene is ever used.
    EXPECT_FALSE(hud->TryBindPause(nullptr, &GameScene::OnClickPause, true));
    EXPECT_FALSE(hud->ShowTips("a tip"));
    // No expectation follows; the check is that the call returns without touching the strip nodes
    // this HUD lacks.
    hud->SetType(LevelType::normal, GameScene::SceneMode::normal);  // no strip nodes: nothing to do
}

TEST(GameSceneLevelInfo, AModernHudSwapsInTheHoldersContainersAndWorksOnTheNewOnes) {
    TempFolder assets;
    const auto resources = assets.path() / "Resources";
    std::filesystem::create_directories(resources / "UI");
    std::filesystem::create_directories(resources / "Hud");
    // The holder maps a node's name to a template path relative to Resources and without its
    // ending: Hud/NewInGame stands for Resources/Hud/NewInGame.template.json. Each stream is a
    // temporary, closed at the end of its statement, so the text is on disk before the world reads
    // it.
    std::ofstream(resources / "UI" / "GameSceneHudResources.json")
        << R"({"inGameNode": "Hud/NewInGame", "bossNode": "Hud/NewBoss"})";
    std::ofstream(resources / "Hud" / "NewInGame.template.json") << R"({"name": "NewInGame", "rect": {}})";
    std::ofstream(resources / "Hud" / "NewBoss.template.json") << R"({"name": "NewBoss", "rect": {}})";
    GameTestWorld game(assets.path());
    SceneObject* root = game.world.CreateObject("Hud");
    root->UseTransform<RectTransform>();
    // The node called first keeps the containers away from index 0, so a replacement merely put at
    // the front would be noticed. The order starts as first 0, inGameNode 1, bossNode 2 and ends
    // as first 0, inGameNode 1, inGameNode_old 2, bossNode 3, bossNode_old 4.
    for (const char* name : {"first", "inGameNode", "bossNode"})
        game.world.CreateObject(name, &root->transform())->UseTransform<RectTransform>();
    auto* hud = root->AddComponent<GameSceneLevelInfo>();
    EXPECT_TRUE(hud->modern());
    // The two flags are independent: replaced containers make the HUD modern, while packed needs
    // the PauseButton, which this root does not have.
    EXPECT_FALSE(hud->packed());
    for (const char* name : {"inGameNode", "bossNode"}) {
        SCOPED_TRACE(name);
        // The replaced container is renamed and switched off rather than destroyed, so the plain
        // name now leads to the new one.
        SceneObject* old = QZUtils::FindObjectByName(root, std::string(name) + "_old");
        ASSERT_NE(old, nullptr);
        EXPECT_FALSE(old->activeSelf());
        SceneObject* fresh = QZUtils::FindObjectByName(root, name);
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(fresh, old);
        EXPECT_EQ(fresh->transform().GetSiblingIndex(), old->transform().GetSiblingIndex() - 1)
            << "in the old one's place";
    }
    // The race display switches the new container on, not the old one it looked up first.
    hud->Play();
    EXPECT_TRUE(QZUtils::FindObjectByName(root, "inGameNode")->activeSelf());
    EXPECT_FALSE(QZUtils::FindObjectByName(root, "inGameNode_old")->activeSelf());
}

TEST(GameSceneLevelInfo, CreatingWithoutATemplateRaises) {
    TempFolder assets;
    GameTestWorld world(assets.path());
    // Caught by hand instead of with EXPECT_THROW because the message is compared as well. FAIL
    // covers the case where nothing is thrown, and an exception of another type escapes and fails
    // the test.
    try {
        GameSceneLevelInfo::Create(nullptr, LevelType::normal, GameScene::SceneMode::normal);
        FAIL() << "no HUD template";
    } catch (const InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "InGameHud prefab is missing.");
    }
}

TEST(GameSceneLevelInfo, TheStripShowsTheThemesLevelsPlayedCurrentAndAhead) {
    RaceHost race(RaceHost::Save::AtLevel(2));  // the third level of a four-level theme, a bonus level
    ThemeManager& themes = ThemeManager::Instance();
    const auto row = themes.currentTheme()->themeTemplate();
    // The widths, positions and colours below are worked out for four levels with the third one
    // current. These two fatal checks stop the test if the shipped tables change, before it can
    // compare against the wrong numbers.
    ASSERT_EQ(row->levelList.size(), 4u);
    ASSERT_EQ(themes.currentLevelIndexInTheme(), 2);
    ASSERT_NE(race.Load(), nullptr);
    GameSceneLevelInfo* hud = HudOf(race);
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(Find(*hud, "launchNode")->activeSelf()) << "filled, but the lobby's menu shows the level";
    // The saved index counts from zero and the displayed number from one, so index 2 reads as 3
    // here and in levelIndex.
    EXPECT_EQ(FindComponent<Text>(*hud, "level")->text(), GameManager::GetText("@2022", {3}));
    EXPECT_EQ(FindComponent<Text>(*hud, "levelIndex")->text(), "3");
    EXPECT_EQ(FindComponent<Text>(*hud, "description")->text(), GameManager::GetText("@19001"));
    // The background grows by 20 for each level over a fixed 240, which makes 320 for this theme.
    EXPECT_FLOAT_EQ(dynamic_cast<RectTransform&>(Find(*hud, "levelInfoBg")->transform()).sizeDelta().x,
                    20.0f * 4 + 240.0f);

    // The dots are copies of a template that stays among the children but inactive, so only the
    // active children are counted and compared, in sibling order.
    Transform& dots = Find(*hud, "levelNodes")->transform();
    std::vector<SceneObject*> shown;
    for (size_t i = 0; i < dots.childCount(); ++i)
        if (dots.GetChild(i)->object().activeSelf()) shown.push_back(&dots.GetChild(i)->object());
    ASSERT_EQ(shown.size(), 4u) << "one dot per level; the template put away";
    // In level order: two played levels in green, the current one in amber, the one ahead in
    // white.
    const Color colours[] = {
        {0.4745098f, 1, 0.2549020f, 1}, {0.4745098f, 1, 0.2549020f, 1}, {1, 0.7843137f, 0, 1}, {1, 1, 1, 1}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The row is centred on zero with a step of 20, which puts four dots at -30, -10, 10 and
        // 30.
        EXPECT_FLOAT_EQ(shown[i]->transform().localPosition().x, -30.0f + 20.0f * float(i));
        EXPECT_TRUE(SameColor(shown[i]->GetComponent<Image>()->color(), colours[i]));
        SceneObject* tag = QZUtils::FindObjectByName(shown[i], "tag");
        const LevelType type = row->levelList[i]->type;
        EXPECT_EQ(tag != nullptr, type != LevelType::normal) << "a normal level's dot has no badge";
        if (tag) {
            // Can only be checked where a badge exists. The current level is a bonus level and so
            // has one, which means the swinging case is really exercised and not just the still
            // ones.
            EXPECT_EQ(Tweens::IsTweeningTarget(tag->transform()), i == 2) << "only the current one swings";
        }
    }
}

TEST(GameSceneLevelInfo, TheRaceShowsProgressChestsPerGemAndTheRankOnChange) {
    RaceHost race;
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    GameSceneLevelInfo* hud = HudOf(race);
    ASSERT_NE(hud, nullptr);
    race.Press(RaceHost::Centre());
    race.Frames(1);
    race.Release(RaceHost::Centre());
    GameWorldMap* map = scene->ccMapRoot_GameWorldMap();
    // The map's elements become ready over an unknown number of frames, so the test polls. The
    // limit of 600 turns a map that never gets ready into a failed assertion instead of an endless
    // loop.
    for (int i = 0; i < 600 && !map->elementsReady(); ++i)
        race.Frames(1);
    ASSERT_TRUE(map->elementsReady());
    // One more frame gives the HUD an update with the finished map, in which it builds its chest
    // icons.
    race.Frames(1);

    std::vector<Ref<MapElementGem>> gems;
    map->CollectGems(gems);
    ASSERT_FALSE(gems.empty()) << "the opening level has gems";
    // Fatal because the loop below pairs icon i with gem i; the icons are expected in the order in
    // which CollectGems lists the gems.
    ASSERT_EQ(hud->chests().size(), gems.size());
    const auto& fill = dynamic_cast<RectTransform&>(Find(*hud, "gameProgress")->transform());
    for (size_t i = 0; i < gems.size(); ++i) {
        const auto& icon = dynamic_cast<RectTransform&>(hud->chests()[i]->transform());
        // The gem's distance along the road as a share of the map's length, clamped so that a gem
        // beyond either end still lands on the bar.
        const float share = std::clamp(gems[i]->transform().localPosition().z / map->length(), 0.0f, 1.0f);
        // The fill's position marks its middle, hence the 0.5. With a fill 400 wide at x 0, a gem
        // a quarter of the way along belongs at 400 * (0.25 - 0.5) = -100, and one halfway along
        // at 0.
        EXPECT_NEAR(icon.anchoredPosition().x, fill.anchoredPosition().x + fill.rect().width * (share - 0.5f),
                    1e-3f);
        EXPECT_FLOAT_EQ(icon.anchoredPosition().y, fill.anchoredPosition().y + 40.0f);
        EXPECT_EQ(icon.object().name(), "game_box");
    }
    gems[0]->object().GetComponent<Collider>()->setEnabled(false);  // as collecting does
    race.Frames(1);
    EXPECT_FALSE(hud->chests()[0]->activeSelf());
    // A collected gem's icon is only switched off and keeps its slot, so the pairing of icons and
    // gems by index still holds afterwards.
    EXPECT_EQ(hud->chests().size(), gems.size()) << "built once";

    MotorcycleHost* host = Access::host(*scene);
    Text* rank = FindComponent<Text>(*hud, "description");
    EXPECT_EQ(rank->text(), GameManager::GetRank(host->rank));
    EXPECT_TRUE(Tweens::IsTweeningTarget(rank->transform())) << "the first rank is punched in";
    // Lets the first punch run out, again with a bound, because a tween still running would look
    // like a new punch in the check below.
    for (int i = 0; i < 600 && Tweens::IsTweeningTarget(rank->transform()); ++i)
        race.Frames(1);
    ASSERT_FALSE(Tweens::IsTweeningTarget(rank->transform()));
    const int ranked = host->rank;
    race.Frames(1);
    // The rank may really change in that single frame, and then a punch is right. The check
    // therefore applies only when the rank stayed the same, while the text must match in both
    // cases.
    if (host->rank == ranked) {
        EXPECT_FALSE(Tweens::IsTweeningTarget(rank->transform())) << "no punch without a change";
    }
    EXPECT_EQ(rank->text(), GameManager::GetRank(host->rank));

    // Down the road the bar is filled to the ridden share, within a metre: the map reckons the
    // share after the bar has read it.
    race.Seconds(2.0);
    const float fillAmount = FindComponent<Image>(*hud, "gameProgress")->fillAmount();
    EXPECT_GT(fillAmount, 0.0f) << "the bar follows the ride";
    // The tolerance is one metre expressed as a share: on a map 500 long it would be 0.002.
    EXPECT_NEAR(fillAmount, map->gameProgress(), 1.0f / map->length());
}

TEST(GameSceneLevelInfo, ChestIconsKeepToTheFillWhenTheRowIsRefitted) {
    RaceHost race;
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    GameSceneLevelInfo* hud = HudOf(race);
    race.Press(RaceHost::Centre());
    race.Frames(1);
    race.Release(RaceHost::Centre());
    GameWorldMap* map = scene->ccMapRoot_GameWorldMap();
    // Waits for the icons themselves rather than for the map, since they have to exist before the
    // row is refitted.
    for (int i = 0; i < 600 && hud->chests().empty(); ++i)
        race.Frames(1);
    ASSERT_FALSE(hud->chests().empty());
    const auto& fill = dynamic_cast<RectTransform&>(Find(*hud, "gameProgress")->transform());
    // Copied by value before the insets change. The fill is held by reference, so reading its
    // width later gives the new size.
    const float wideFill = fill.rect().width;

    // Side cut-outs shorten the bar, and with it the fill; a notch lowers the row.
    race.host.world.Service<Screen>().SetSafeAreaInsets(150, 0, 150, 100);
    race.Frames(2);
    // Guards the test itself: if the bar had not become narrower, icons left at their old places
    // would pass the loop below.
    ASSERT_LT(fill.rect().width, wideFill);
    std::vector<Ref<MapElementGem>> gems;
    map->CollectGems(gems);
    ASSERT_EQ(hud->chests().size(), gems.size());
    for (size_t i = 0; i < gems.size(); ++i) {
        const auto& icon = dynamic_cast<RectTransform&>(hud->chests()[i]->transform());
        const float share = std::clamp(gems[i]->transform().localPosition().z / map->length(), 0.0f, 1.0f);
        // The same formula as in the previous test, now with the fill's new width and position, so
        // an icon placed once and never moved again would be off.
        EXPECT_NEAR(icon.anchoredPosition().x, fill.anchoredPosition().x + fill.rect().width * (share - 0.5f),
                    1e-3f);
        EXPECT_FLOAT_EQ(icon.anchoredPosition().y, fill.anchoredPosition().y + 40.0f);
    }
}

TEST(GameSceneLevelInfo, AnEnemyBoxTemplateThatIsMissingOrHasNoBoxIsReportedAndLeavesNothing) {
    struct Case {
        const char* templateText;  // null: no template at all
        const char* line;
    };
    const Case cases[] = {
        {nullptr, "[EnemyInfo] Enemy info prefab is missing."},
        {R"({"name": "LegacyEnemyInfo", "rect": {}, "children": [{"name": "somethingElse", "rect": {}}]})",
         "[EnemyInfo] Prefab is missing aiInfoBox."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TempFolder assets;
        // The first case writes nothing, so the template cannot be found. The second writes a
        // valid template whose only child has another name, so an instance can be made but its box
        // is not there.
        if (c.templateText) {
            const auto folder = assets.path() / "Resources" / "UI" / "Prefabs_1" / "Game";
            std::filesystem::create_directories(folder);
            std::ofstream(folder / "LegacyEnemyInfo.template.json") << c.templateText;
        }
        GameTestWorld game(assets.path());
        SceneObject* root = game.world.CreateObject("Hud");
        root->UseTransform<RectTransform>();
        // This node makes the HUD a packed one, and inGameNode gives it a container; with both in
        // place the binding goes on to ask for the enemy box.
        game.world.CreateObject("PauseButton", &root->transform())->UseTransform<RectTransform>();
        SceneObject* container = game.world.CreateObject("inGameNode", &root->transform());
        container->UseTransform<RectTransform>();
        // Started after the world is built and just before the component is added, so it catches
        // only what the binding itself logs.
        LogCapture log;
        root->AddComponent<GameSceneLevelInfo>();
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_EQ(QZUtils::FindObjectByNameInAllChildren(root, "LegacyEnemyInfo"), nullptr)
            << "a box-less instance is destroyed";
        EXPECT_EQ(QZUtils::FindObjectByNameInAllChildren(root, "aiInfoBox"), nullptr);
    }
}

TEST(GameSceneLevelInfo, ABossLevelShowsItsHeaderInPlaceOfProgressAndRank) {
    int bossLevel = -1;
    {
        // The probe lives in its own block because the level tables can be read only while a host
        // is up, and it has to be gone before the real race is created. The search keeps the first
        // boss level among the first 40; the index counts from zero, as AtLevel expects.
        RaceHost probe;
        for (int n = 0; n < 40 && bossLevel < 0; ++n)
            if (ThemeManager::Instance().LevelAt(n)->type == LevelType::boss) bossLevel = n;
    }
    ASSERT_GE(bossLevel, 0);
    RaceHost race(RaceHost::Save::AtLevel(bossLevel));
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    GameSceneLevelInfo* hud = HudOf(race);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(FindComponent<Text>(*hud, "levelIndex")->text(), "") << "no level number on a boss level";
    // The lobby may have opened a popup over the scene; it is closed first so that the press
    // starts the race.
    race.ClosePopups();
    race.Press(RaceHost::Centre());
    race.Frames(2);
    EXPECT_TRUE(Find(*hud, "bossNode")->activeSelf());
    for (const char* hidden : {"gameProgressBg", "gameProgress", "levelIndex", "description"})
        EXPECT_FALSE(Find(*hud, hidden)->activeSelf()) << hidden;
    EXPECT_EQ(FindComponent<Text>(*hud, "bossTitle")->text(), GameManager::GetText("@20002"));
    // Exact equality is fine here: the bar is full at the start, and 1.0 has an exact float value.
    EXPECT_EQ(FindComponent<Image>(*hud, "bossHp")->fillAmount(), 1.0f) << "the boss at full health";
    EXPECT_TRUE(hud->chests().empty());
}

TEST(GameSceneLevelInfo, HintsAndPauseBindingsKeepTheirRules) {
    RaceHost race;
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    GameSceneLevelInfo* hud = HudOf(race);
    ASSERT_NE(hud, nullptr);
    SceneObject* banner = Find(*hud, "AttackHint");
    EXPECT_FALSE(hud->ShowTips(""));
    EXPECT_FALSE(banner->activeSelf()) << "an empty hint changes nothing";

    CustomButton* pause = Find(*hud, "PauseButton")->GetComponent<CustomButton>();
    // Switched on by hand, since no race has started here. Only from this state can the last check
    // show that unbinding does not switch the button off.
    pause->object().SetActive(true);
    EXPECT_TRUE(hud->TryBindPause(scene, &GameScene::OnClickPause, true));
    // Binding a second time must not add a second listener, so the count stays at one.
    EXPECT_TRUE(hud->TryBindPause(scene, &GameScene::OnClickPause, true));
    EXPECT_EQ(pause->onClick.ListenerCount(), 1u);
    // The result is true for unbinding too: it says that the HUD has a pause button to handle, not
    // that a listener was added.
    EXPECT_TRUE(hud->TryBindPause(scene, &GameScene::OnClickPause, false));
    EXPECT_EQ(pause->onClick.ListenerCount(), 0u);
    EXPECT_TRUE(pause->object().activeSelf()) << "unbinding leaves the button where it is";
}

TEST(GameSceneLevelInfo, AChallengeRunCarriesTheNineDotStripWithItsLevelPulsing) {
    RaceHost::Save save;
    save.ints["isChallenging"] = 1;
    save.ints["challengeLevelIndex"] = 3;
    save.ints["remainingChallengeTimes"] = 2;
    RaceHost race(save);
    // The mode is static and read as the scene comes up, so it has to be set before Load. The
    // saved values alone describe a run in progress at index 3.
    GameScene::sceneMode = GameScene::SceneMode::challenge;
    ASSERT_NE(race.Load(), nullptr);
    GameSceneLevelInfo* hud = HudOf(race);
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(Find(*hud, "challengeNode")->activeSelf());
    EXPECT_FALSE(Find(*hud, "launchNode")->activeSelf()) << "no theme strip in a challenge";
    Transform& parent = Find(*hud, "challengeLevelsNode")->transform();
    ASSERT_EQ(parent.childCount(), 1u);
    ChallengeLevelsInfo* strip = parent.GetChild(0)->object().GetComponent<ChallengeLevelsInfo>();
    ASSERT_NE(strip, nullptr);
    // Dot 3 matches the saved challengeLevelIndex. Its scale is sampled twice, 0.3 seconds apart,
    // and must differ, while its neighbour has to stay at exactly 1.
    const float first = strip->Dot(3).localScale().x;
    race.Seconds(0.3);
    EXPECT_NE(strip->Dot(3).localScale().x, first) << "the current level pulses";
    EXPECT_EQ(strip->Dot(4).localScale().x, 1.0f);
}

TEST(GameSceneLevelInfo, OnANotchedPhoneThePauseButtonAndHealthNodeStayInsideTheSafeArea) {
    RaceHost race;
    Screen& screen = race.host.world.Service<Screen>();
    // Set before the load, so that the HUD is fitted to these insets from the start, unlike the
    // refit test, which changes them during the race.
    screen.SetSafeAreaInsets(0, 60, 0, 130);  // a notch and a home bar
    GameScene* scene = race.Load();
    ASSERT_NE(scene, nullptr);
    race.ClosePopups();
    race.Press(RaceHost::Centre());
    race.Frames(1);
    race.Release(RaceHost::Centre());
    race.Seconds(2.0);  // past the health node's first shake
    GameSceneLevelInfo* hud = HudOf(race);
    ASSERT_NE(hud, nullptr);
    const Rect safe = screen.safeArea();
    for (const char* name : {"PauseButton", "PlayerHp"}) {
        SCOPED_TRACE(name);
        Vec3 corners[4];
        // Corner 0 is the lower left and corner 2 the upper right, so the checks cover the left,
        // right and top edges. Half a pixel is allowed for rounding.
        dynamic_cast<RectTransform&>(Find(*hud, name)->transform()).GetWorldCorners(corners);
        // The race canvas's world units are screen pixels.
        EXPECT_GE(corners[0].x, safe.xMin() - 0.5f);
        EXPECT_LE(corners[2].x, safe.xMax() + 0.5f);
        EXPECT_LE(corners[2].y, safe.yMax() + 0.5f) << "below the notch";
    }
}
