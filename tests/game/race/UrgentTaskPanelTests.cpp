// The race's urgent task on the HUD: its announcement on real time, its card and done mark, the
// reward and report of a won level, and the older sliding entry of HUDs without the banner text.
#include "game/race/UrgentTaskPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/InvalidOperation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/data/GameManager.h"
#include "game/data/ThemeManager.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/data/tables/UrgentTaskTemplate.h"
#include "game/race/GameSceneLevelInfo.h"
#include "support/GameSceneTestAccess.h"
#include "support/RaceHost.h"

namespace {
using Access = GameSceneTestAccess;

// Builds a task row by hand, so a test can choose type and target without depending on the shipped
// tables.
std::shared_ptr<UrgentTaskTemplate> Row(UrgentTaskType type, int target, int gems = 10) {
    auto row = std::make_shared<UrgentTaskTemplate>();
    row->key = "test";
    row->icon = "urgent_gem";
    row->description = "@6203";
    row->gemRewardCount = gems;
    row->type = type;
    row->value = target;
    return row;
}

/// The race started on the opening level, on real time at time scale 0.
struct StartedRace {
    // A press and a release start the race and leave the vehicle without a finger on it. The panel
    // is looked up only afterwards, since the race start creates it. Stopping the clock last means
    // that the announcement can only advance on real time.
    StartedRace() {
        scene = race.Load();
        EXPECT_NE(scene, nullptr);
        for (GameSceneLevelInfo* found : race.host.world.FindObjectsOfType<GameSceneLevelInfo>(true))
            if (found->object().name() == "InGameHud") hud = found;
        race.Press(RaceHost::Centre());
        race.Frames(1);
        race.Release(RaceHost::Centre());
        race.Frames(1);
        panel = hud->object().GetComponent<UrgentTaskPanel>();
        race.host.world.clock().setTimeScale(0.0f);
    }
    // Also used on nodes that are switched off, such as the card during the announcement, so the
    // tests can ask for their active state.
    SceneObject* Find(const char* name) const {
        return QZUtils::FindObjectByNameInAllChildren(&hud->object(), name);
    }
    // The cast is to a reference, so a node with a plain Transform raises std::bad_cast instead of
    // giving null.
    RectTransform& banner() const { return dynamic_cast<RectTransform&>(Find("UrgentTaskBg")->transform()); }
    std::string CardText() const { return Find("UrgentTaskProgressText")->GetComponent<Text>()->text(); }

    // Owns the world that the three pointers below point into; they are valid only as long as it
    // lives.
    RaceHost race;
    GameScene* scene = nullptr;
    GameSceneLevelInfo* hud = nullptr;
    UrgentTaskPanel* panel = nullptr;
};
}  // namespace

TEST(UrgentTaskPanel, TheRaceStartAnnouncesTheLevelsTaskAndLeavesItsCard) {
    StartedRace r;
    ASSERT_NE(r.panel, nullptr);
    ASSERT_TRUE(r.panel->usesHud());
    const auto& row = r.panel->task()->taskTemplate();
    // Compares the pointers: the task must hold the level's own row, not an equal copy.
    EXPECT_EQ(row, Access::level(*r.scene)->urgentTaskList.front()) << "cycle index 0: the first row";
    const std::string progress = "0/" + std::to_string(row->value);
    EXPECT_EQ(r.Find("UrgentTaskText")->GetComponent<Text>()->text(),
              GameManager::GetText(row->description, {row->value}) + "  " + progress);
    EXPECT_LT(r.banner().anchoredPosition().x, 0.0f) << "sliding in from the left";
    // The waits add up to 0.35, 1.95 and 2.35 s. They sample the banner just after it has slid in,
    // just before it leaves at 2 s, and after it has gone.
    r.race.Seconds(0.35);
    const Vec2 inView = r.banner().anchoredPosition();
    EXPECT_EQ(inView.x, 0.0f) << "in view from 0.3 s";
    EXPECT_FALSE(r.Find("UrgentTaskCard")->activeSelf());
    r.race.Seconds(1.6);  // 1.95 s
    EXPECT_EQ(r.banner().anchoredPosition(), inView) << "still in view until 2 s";
    r.race.Seconds(0.4);  // 2.35 s
    EXPECT_FALSE(r.Find("UrgentTask")->activeSelf());
    // The slide moves the banner itself, so it has to be put back, or the next announcement would
    // start from wherever the last one ended.
    EXPECT_EQ(r.banner().anchoredPosition(), inView) << "back at home for the next announcement";
    EXPECT_TRUE(r.Find("UrgentTaskCard")->activeSelf());
    EXPECT_EQ(r.CardText(), progress);
    EXPECT_FALSE(r.Find("UrgentTaskGetted")->activeSelf());
}

TEST(UrgentTaskPanel, ATaskCompletedDuringTheAnnouncementShowsItsDoneMarkWhenTheCardComesUp) {
    StartedRace r;
    // Replaces the task announced at the race start and begins a new announcement, so the steps
    // below fall within it.
    r.panel->Init(Row(UrgentTaskType::gem, 3));
    r.panel->Excute(UrgentTaskType::gem);
    // A step of another type doesn't count: two gems and one jump make 2/3.
    r.panel->Excute(UrgentTaskType::jump);
    r.panel->Excute(UrgentTaskType::gem);
    // The card is still hidden at this point, yet its text must already follow the progress.
    EXPECT_EQ(r.CardText(), "2/3");
    r.panel->Excute(UrgentTaskType::gem);
    r.panel->Excute(UrgentTaskType::gem);  // declined: already complete
    // The fourth gem is refused, so the value stays at the target and never reads 4/3.
    EXPECT_EQ(r.panel->task()->instanceValue(), 3);
    EXPECT_TRUE(r.Find("UrgentTaskText")->GetComponent<Text>()->text().ends_with("  3/3"));
    r.race.Seconds(2.4);
    EXPECT_TRUE(r.Find("UrgentTaskCard")->activeSelf());
    // The done mark takes the place of the progress text; the two aren't shown together.
    EXPECT_FALSE(r.Find("UrgentTaskProgressText")->activeSelf());
    EXPECT_TRUE(r.Find("UrgentTaskGetted")->activeSelf());
}

TEST(UrgentTaskPanel, AWonLevelPaysACompleteTaskAndReportsEitherWay) {
    struct Case {
        int target, steps;
        const char* result;
        double percentage;
        const char* desc;
        int gemsPaid;
    };
    // The first task is complete at 3 of 3 and pays its 15 gems. The second stops at 2 of 5,
    // reports 2 / 5 = 0.4 and pays nothing.
    const Case cases[] = {{3, 3, "success", 1.0, "3/3", 15}, {5, 2, "fail", 0.4, "2/5", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        StartedRace r;
        r.panel->Init(Row(UrgentTaskType::jump, c.target, 15));
        for (int i = 0; i < c.steps; ++i)
            r.panel->Excute(UrgentTaskType::jump);
        const int gems = GameManager::gem();
        // Drops the events sent while the race started, so exactly one report can be expected from
        // the call below.
        r.race.host.events->Clear();
        r.panel->TakeRewards();
        EXPECT_EQ(GameManager::gem(), gems + c.gemsPaid);
        const auto reports = r.race.host.events->Named("gt_urgent_task");
        ASSERT_EQ(reports.size(), 1u);
        const EventParameters& fields = *reports.front().parameters;
        EXPECT_EQ(fields.at("result"), c.result);
        EXPECT_NEAR(fields.at("percentage").get<double>(), c.percentage, 1e-6);
        if (c.steps == c.target) {
            // A complete task has to report the integer 1 and not 1.0; the near comparison above
            // accepts either.
            EXPECT_TRUE(fields.at("percentage").is_number_integer());
        }
        EXPECT_EQ(fields.at("percentage_desc"), c.desc);
        // Both the announcement and the card go away, whether or not the task was complete.
        EXPECT_FALSE(r.Find("UrgentTask")->activeSelf());
        EXPECT_FALSE(r.Find("UrgentTaskCard")->activeSelf());
    }
}

TEST(UrgentTaskPanel, WithoutItsNodeOrAPackedHudThereIsNoPanel) {
    RaceHost race;
    ASSERT_NE(race.Load(), nullptr);
    GameSceneLevelInfo* hud = nullptr;
    for (GameSceneLevelInfo* found : race.host.world.FindObjectsOfType<GameSceneLevelInfo>(true))
        if (found->object().name() == "InGameHud") hud = found;
    // Removed before the panel is created, since Create looks for the node on the HUD.
    race.host.world.DestroyImmediate(QZUtils::FindObjectByNameInAllChildren(&hud->object(), "UrgentTask"));
    try {
        UrgentTaskPanel::Create(Row(UrgentTaskType::gem, 3));
        FAIL() << "no UrgentTask node";
    } catch (const InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "InGameHud UrgentTask node is required for UrgentTaskPanel.");
    }
    // The failed call must not leave a half-made component on the HUD, where later lookups would
    // find it.
    EXPECT_EQ(hud->object().GetComponent<UrgentTaskPanel>(), nullptr);
}

TEST(UrgentTaskPanel, AnOlderHudSlidesItsEntryAndScrollsItsStripesOnGameTime) {
    RaceHost race;
    ASSERT_NE(race.Load(), nullptr);
    World& world = race.host.world;
    // The nodes are built by hand and include no UrgentTaskText. That absence makes the panel take
    // its older form, as usesHud() shows.
    SceneObject* root = world.CreateObject("OlderHud");
    root->UseTransform<RectTransform>();
    auto child = [&](const char* name) {
        SceneObject* node = world.CreateObject(name, &root->transform());
        node->UseTransform<RectTransform>();
        return node;
    };
    child("UrgentTask");
    child("entry")->transform().setLocalPosition(Vec3(0, 0, 0));
    child("desc")->AddComponent<Text>();
    RawImage* line1 = child("line1")->AddComponent<RawImage>();
    RawImage* line2 = child("line2")->AddComponent<RawImage>();
    SceneObject* thumbnail = child("thumbnail");
    child("progress")->AddComponent<Text>();
    auto* panel = root->AddComponent<UrgentTaskPanel>();
    panel->Init(Row(UrgentTaskType::gem, 2));
    EXPECT_FALSE(panel->usesHud());
    EXPECT_EQ(QZUtils::FindComponent<Text>(root, "progress")->text(), "0/2");
    // The card starts at scale zero and grows only after the entry has left.
    EXPECT_EQ(thumbnail->transform().localScale(), Vec3::Zero());
    race.Seconds(1.5);
    // The stripes scroll in opposite directions at 2 and -3 per second: after 1.5 s that is 3.0
    // and -4.5. The tolerance allows for whole frames.
    EXPECT_NEAR(line1->uvRect().x, 3.0f, 0.05f);
    EXPECT_NEAR(line2->uvRect().x, -4.5f, 0.05f);
    race.Seconds(1.2);  // 2.7 s: the entry has left and the card grown
    // The entry is removed from the tree and not just hidden, so the panel mustn't use it after
    // the slide.
    EXPECT_EQ(QZUtils::FindObjectByNameInAllChildren(root, "entry"), nullptr);
    EXPECT_EQ(thumbnail->transform().localScale(), Vec3::One());
    panel->Excute(UrgentTaskType::gem);
    panel->Excute(UrgentTaskType::gem);
    EXPECT_FALSE(QZUtils::FindObjectByNameInAllChildren(root, "progress")->activeSelf());
}

namespace {
/// The levels of the whole theme ring: after that many, the next cycle starts.
int32_t RingLength() {
    const ThemeManager& themes = ThemeManager::Instance();
    // The search starts at 1, because index 0 trivially matches itself. The following level has to
    // match too, so a single level repeated within the ring isn't mistaken for its start.
    for (int32_t n = 1; n < 10000; ++n)
        if (themes.LevelAt(n) == themes.LevelAt(0) && themes.ThemeAt(n) == themes.ThemeAt(0) &&
            themes.LevelAt(n + 1) == themes.LevelAt(1))
            return n;
    // Zero stands for no repeat found; the caller's check that the ring is longer than 1 then
    // stops the test.
    return 0;
}

/// The urgent task the race start chose; `withoutTasks` starts a copy of the level that lists none.
const UrgentTask* StartedTask(RaceHost& race, bool withoutTasks = false) {
    GameScene* scene = race.Load();
    EXPECT_NE(scene, nullptr);
    // EXPECT only records the failure and runs on, so the null has to be stopped here before it is
    // used.
    if (!scene) return nullptr;
    race.ClosePopups();
    if (withoutTasks) {
        // Works on a copy, so clearing the list leaves the level's shared row with its tasks. The
        // copy must be in place before the press, because the race start reads the list.
        auto bare = std::make_shared<LevelTemplate>(*Access::level(*scene));
        bare->urgentTaskList.clear();
        Access::setLevel(*scene, bare);
    }
    race.Press(RaceHost::Centre());
    race.Frames(1);
    race.Release(RaceHost::Centre());
    race.Frames(1);
    for (GameSceneLevelInfo* hud : race.host.world.FindObjectsOfType<GameSceneLevelInfo>(true))
        if (const auto* panel = hud->object().GetComponent<UrgentTaskPanel>()) return panel->task();
    // Null means that no HUD got a panel, which is the expected result for a level without tasks.
    return nullptr;
}
}  // namespace

TEST(UrgentTaskPanel, LaterCyclesThroughTheThemesTakeTheLevelsLaterTasksThenKeepTheLast) {
    int32_t ring = 0;
    {
        // The themes are read while a host is alive. The scope ends it before the loop creates
        // hosts with saves of their own.
        RaceHost probe;
        ring = RingLength();
    }
    ASSERT_GT(ring, 1);
    // The second level lists two tasks.
    for (const int cycle : {0, 1, 2}) {
        SCOPED_TRACE(cycle);
        // Indexes count from 0, so + 1 is the second level of each cycle: with a ring of 10 these
        // would be 1, 11 and 21.
        RaceHost race(RaceHost::Save::AtLevel(cycle * ring + 1));
        const UrgentTask* task = StartedTask(race);
        ASSERT_NE(task, nullptr);
        const auto& list = Access::level(*race.scene())->urgentTaskList;
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(ThemeManager::Instance().cycleIndex(), cycle);
        // Cycles 0, 1 and 2 take entries 0, 1 and 1: past the end of the list the last task is
        // kept.
        EXPECT_EQ(task->taskTemplate(), list[std::min<size_t>(size_t(cycle), 1)]);
    }
}

TEST(UrgentTaskPanel, ALevelWithoutUrgentTasksHasNoPanelAndItsStepsAndRewardDoNothing) {
    RaceHost race;
    EXPECT_EQ(StartedTask(race, true), nullptr);
    GameScene* scene = race.scene();
    SceneObject* node = nullptr;
    for (GameSceneLevelInfo* hud : race.host.world.FindObjectsOfType<GameSceneLevelInfo>(true))
        node = QZUtils::FindObjectByNameInAllChildren(&hud->object(), "UrgentTask");
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->activeSelf()) << "nothing announced";
    const int gems = GameManager::gem();
    race.host.events->Clear();
    // Both calls go through the scene, as in a race, and must cope with the missing panel: no
    // gems, no report.
    scene->ExcuteUrgentTask(UrgentTaskType::accelerate);
    scene->TakeUrgentTaskRewards();
    EXPECT_EQ(GameManager::gem(), gems);
    EXPECT_TRUE(race.host.events->Named("gt_urgent_task").empty());
}
