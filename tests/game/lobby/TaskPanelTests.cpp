/*
 * Drives the task popup and its row views through clicks, frames and clock changes, then checks
 * task states, gems, row looks, reported events and the saved text. The fixture's panel tests
 * share one world: a panel made by Create is looked up in the canvas tree, kept in a shared
 * reference, and read through its view. Time moves just when a test advances the wall clock or
 * runs frames, and an ad ends when the test calls the shell's pending callback. Two further tests
 * cover a layout with its own row template and the errors for absent templates, and the last one
 * covers a hand-built row.
 */
#include "game/lobby/TaskPanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/InvalidOperation.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Clock.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/shell/CustomButton.h"
#include "game/data/GameManager.h"
#include "game/data/TaskManager.h"
#include "game/data/TaskNode.h"
#include "game/data/tables/TaskTemplate.h"
#include "game/lobby/TaskDisplayView.h"
#include "game/lobby/TaskPanelItem.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"

namespace {

using State = TaskNode::State;

// Expected row backgrounds. The claimed colour belongs to the getted state; a task that is
// completed but unpaid still has the open colour.
const Color sClaimedRow = Color::FromRgba32(88, 205, 128);
const Color sOpenRow = Color::FromRgba32(226, 226, 226);

/// The shipped task popup over the real task table, a local clock pinned at noon and ads
/// answered by hand.
class TaskPanelTest : public ::testing::Test {
protected:
    // The clock is pinned before Init, so any date worked out during set-up already starts from
    // noon on 10 May. The manager is fetched after Init, once the tables are there to use.
    TaskPanelTest() {
        host.world.wallClock().SetFixed(LocalDateTime{2026, 5, 10, 12, 0, 0, 0});
        host.shell->adLayer = true;
        GameManager::Init();
        manager = TaskManager::Instance();
    }

    TaskPanel* Open() {
        TaskPanel::Create(&ui.rect(), [this] { ++closed; });
        return Panel();
    }
    // Looks the panel up afresh and stores the result, null included, in the shared reference. Row
    // and its helpers dereference that reference unchecked, so Open or Panel has to come first in
    // a test.
    TaskPanel* Panel() {
        TaskPanel* panel = ui.rect().GetComponentInChildren<TaskPanel>(true);
        ref = panel;
        return panel;
    }
    std::shared_ptr<TaskNode> Task(size_t i) const { return manager->taskNodes().at(i); }
    RectTransform& Row(size_t i) const { return *ref->view()->rows().at(i).Get(); }
    Image& RowBackground(size_t i) const {
        return *Row(i).Find("TaskInfoBackground")->object().GetComponent<Image>();
    }
    bool RowButtonShown(size_t i) const { return Row(i).Find("AdCompleteButton")->object().activeSelf(); }
    // Collects the fields of the activity events in the order they were sent, which lets a test
    // match them to tasks by index. Events sent without fields are skipped.
    std::vector<nlohmann::json> Activities() const {
        std::vector<nlohmann::json> found;
        for (const auto& [name, fields] : host.shell->events)
            if (name == "gt_activity" && fields) found.push_back(*fields);
        return found;
    }
    // Brings each task to the claimed state without the panel: completion first, then the claim.
    // The refresh time is set last, from the clock as it stands, so a test that moves the clock
    // afterwards must reset it again.
    void ClaimAll() {
        for (const auto& node : manager->taskNodes()) {
            node->CompleteImmediate();
            node->Get();
        }
        manager->ResetRefreshTime();
    }

    // Declaration order matters: the canvas is built from the host's world, so the host must be
    // constructed first and destroyed last.
    GameTestWorld host{GameTestWorld::WithShell()};
    GameCanvas ui{host.world};
    TaskManager* manager = nullptr;
    Ref<TaskPanel> ref;
    int closed = 0;
};

// Completes the first and third tasks and leaves the middle one running, so paid and unpaid rows
// appear side by side and the payout has to skip a task.
TEST_F(TaskPanelTest, TasksDoneInTheRaceShowFirstAndArePaidOnTheFirstFrame) {
    ASSERT_EQ(manager->taskNodes().size(), 3u);
    Task(0)->CompleteImmediate();
    Task(2)->CompleteImmediate();
    const int gems = GameManager::gem();
    TaskPanel::CreateWhenHasCompletedTask(&ui.rect(), [this] { ++closed; });
    ASSERT_TRUE(Panel());
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(RowBackground(0).color(), sOpenRow) << "shown as done, not yet paid";
    // Before any frame has run, the video button is already gone from the finished row, though its
    // colour and the gem count have not changed yet.
    EXPECT_FALSE(RowButtonShown(0));
    EXPECT_TRUE(RowButtonShown(1));
    EXPECT_EQ(GameManager::gem(), gems);

    // A single frame pays both finished tasks, marks them claimed and moves the refresh time to
    // the next midnight.
    host.Frames(1);
    const int paid = Task(0)->taskTemplate()->gemRewardCount + Task(2)->taskTemplate()->gemRewardCount;
    EXPECT_EQ(GameManager::gem(), gems + paid);
    EXPECT_EQ(Task(0)->state(), State::getted);
    EXPECT_EQ(Task(1)->state(), State::processing);
    EXPECT_EQ(RowBackground(0).color(), sClaimedRow);
    EXPECT_TRUE(Row(0).Find("ClaimedIcon")->object().activeSelf());
    EXPECT_EQ(manager->refreshTime(), GameManager::nextDay00Time());
    const auto activities = Activities();
    ASSERT_EQ(activities.size(), 2u);
    EXPECT_EQ(activities[0].value("activity_name", ""), "task");
    EXPECT_EQ(activities[0].value("reward_name", ""), "diamond");
    EXPECT_EQ(activities[0].value("ext", ""), Task(0)->taskTemplate()->key);
    EXPECT_EQ(activities[1].value("ext", ""), Task(2)->taskTemplate()->key);

    host.Seconds(2);
    EXPECT_EQ(GameManager::gem(), gems + paid) << "paid once";
}

TEST_F(TaskPanelTest, WithNothingToPayTheRaceGoesOnAtOnceAndTheTasksAreSaved) {
    // Removing the key first means that a save made during set-up cannot satisfy the last check;
    // the text must come from the call below.
    Prefs::DeleteKey(TaskManager::sArchivesKey);
    TaskPanel::CreateWhenHasCompletedTask(&ui.rect(), [this] { ++closed; });
    // No frame has run, so the close callback must have been called inside the create call itself,
    // with no panel built.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Panel());
    EXPECT_FALSE(Prefs::GetString(TaskManager::sArchivesKey, "").empty());
}

// Each case starts from a new, fully claimed set and asks for a refresh. When the set is due, no
// ad is shown; otherwise the set is replaced just if the ad is earned and the tasks are still
// those it was started for.
TEST_F(TaskPanelTest, TheRefreshButtonRefreshesOnlyAFullyClaimedSetThatIsStillTheSame) {
    enum class Then { due, earned, refreshedMeanwhile, notEarned };
    struct Case {
        const char* name;
        Then then;
        bool ad;
        bool refreshed;  // by the button
    };
    const Case cases[] = {{"due", Then::due, false, true},
                          {"earned", Then::earned, true, true},
                          {"refreshed meanwhile", Then::refreshedMeanwhile, true, false},
                          {"not earned", Then::notEarned, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->ResetTask();
        ClaimAll();
        // Noon plus 43201 seconds is 00:00:01 on the next day, one second past the midnight that
        // ClaimAll set as the refresh time.
        if (c.then == Then::due) host.world.wallClock().AdvanceSeconds(12 * 3600 + 1);
        Open();
        EXPECT_TRUE(ref->view()->refresh()->object().activeSelf());
        EXPECT_FALSE(ref->view()->confirm()->object().activeSelf());
        // A refresh makes new nodes, so comparing pointers tells the sets apart. Holding the old
        // node keeps it alive, and a new one therefore cannot reuse its address.
        const auto before = manager->taskNodes().front();
        const size_t ads = host.shell->rewarded.size();
        std::shared_ptr<TaskNode> meanwhile;
        ref->RefreshWithAd();
        EXPECT_EQ(host.shell->rewarded.size(), ads + (c.ad ? 1 : 0));
        if (c.ad) {
            EXPECT_TRUE(ref->busy());
            EXPECT_FALSE(ref->view()->dismiss()->enabled());
            ref->ClosePanel();
            EXPECT_FALSE(ref->isClosing()) << "no closing while the ad runs";
            if (c.then == Then::refreshedMeanwhile) {
                // Swaps the set while the ad is running and claims it as well. Being fully claimed
                // is then not enough: the panel must notice that these are different tasks, and
                // leave them alone.
                manager->ResetTask();
                ClaimAll();
                meanwhile = manager->taskNodes().front();
            }
            host.shell->rewardedDone(c.then != Then::notEarned);
            EXPECT_FALSE(ref->busy());
        }
        const auto after = manager->taskNodes().front();
        if (c.refreshed) {
            EXPECT_NE(after, before);
            EXPECT_EQ(after->state(), State::processing);
            EXPECT_TRUE(ref->view()->confirm()->object().activeSelf());
            EXPECT_FALSE(ref->view()->refresh()->object().activeSelf());
        } else {
            // The pointer is set just in the case that swapped the tasks; in the unearned case the
            // set from before the ad must still be there.
            EXPECT_EQ(after, meanwhile ? meanwhile : before);
        }
        ref->ClosePanel();
        // Compares the saved text with the nodes written out again as an array. The ordered JSON
        // type keeps keys in insertion order, which a comparison of strings depends on.
        EXPECT_EQ(Prefs::GetString(TaskManager::sArchivesKey, ""), [&] {
            nlohmann::ordered_json saved = nlohmann::ordered_json::array();
            for (const auto& node : manager->taskNodes())
                saved.push_back(node->ToJson());
            return saved.dump();
        }()) << "closing saves";
        host.Frames(1);
        // Undoes the twelve-hour jump of the due case, so the next case starts from noon again.
        host.world.wallClock().SetFixed(LocalDateTime{2026, 5, 10, 12, 0, 0, 0});
    }
}

// No frame runs between the ad's answer and the checks, so claim and payment must happen within
// the callback.
TEST_F(TaskPanelTest, ATaskCompletedByAdIsPaidByTheTickThatEndsTheAd) {
    Open();
    host.Frames(1);
    const int gems = GameManager::gem();
    const auto task = Task(1);
    ref->view()->rowButtons().at(1)->onClick.Raise();
    ASSERT_EQ(host.shell->rewarded.size(), 1u);
    EXPECT_EQ(host.shell->rewarded[0], eAdsTag::reward_complete_task);
    EXPECT_FALSE(ref->view()->rowButtons().at(0)->enabled()) << "every button is off while the ad runs";
    ref->view()->rowButtons().at(0)->onClick.Raise();
    EXPECT_EQ(host.shell->rewarded.size(), 1u) << "no second ad";
    host.shell->rewardedDone(true);
    // The second answer must change nothing: the gem check below allows for one reward, not two.
    host.shell->rewardedDone(true);
    EXPECT_EQ(task->state(), State::getted);
    EXPECT_EQ(GameManager::gem(), gems + task->taskTemplate()->gemRewardCount);
    EXPECT_EQ(task->instanceValue(), task->taskTemplate()->value);
}

TEST_F(TaskPanelTest, TheTickRunsOnRealTimeWhileTheGameIsPaused) {
    host.world.clock().setTimeScale(0);
    ClaimAll();
    host.world.wallClock().SetFixed(LocalDateTime{2026, 5, 10, 23, 59, 30, 0});
    // Set again after the clock moved: the deadline is now thirty seconds away, which is what the
    // countdown must read.
    manager->ResetRefreshTime();
    Open();
    const auto before = Task(0);
    host.Frames(1);
    const Text& countdown = *ref->view()
                                 ->transform()
                                 .Find("PanelBackground/RefreshCountdownArea/CountdownText")
                                 ->object()
                                 .GetComponent<Text>();
    EXPECT_EQ(countdown.text(), GameManager::GetText("@6002") + " 00:00:30");
    // 23:59:30 plus 30 seconds lands exactly on midnight, so reaching the deadline must be enough.
    // The 1.1 seconds of frames that follow give the tick time to run with the time scale at zero.
    host.world.wallClock().AdvanceSeconds(30);
    host.Seconds(1.1);
    EXPECT_NE(Task(0), before) << "the free refresh once midnight has passed";
    host.world.clock().setTimeScale(1);
}

TEST_F(TaskPanelTest, ALayoutMayCarryItsOwnRowTemplateWithoutTheOptionalParts) {
    // The shipped layout with a row template of its own that has no progress text or bar.
    SceneObject* layout = QZUtils::Instantiate("UI/Prefabs_1/Popup1/TaskDisplayPanel", &ui.rect());
    ASSERT_TRUE(layout);
    Transform* list = layout->transform().Find("PanelBackground/TaskListArea");
    SceneObject* own = QZUtils::Instantiate(TaskDisplayView::sRowTemplatePath, list);
    // The view recognises a layout's own template by this name; the child count below shows that
    // it then adds none itself.
    own->setName(TaskDisplayView::sRowTemplateName);
    // Destroyed at once, so the parts are already gone when the view is initialised and rendered.
    host.world.DestroyImmediate(&own->transform().Find("TaskInfoBackground/ProgressText")->object());
    host.world.DestroyImmediate(&own->transform().Find("TaskInfoBackground/ProgressBarBackground")->object());
    layout->setName("TaskDisplayPanel");
    TaskDisplayView* view = layout->AddComponent<TaskDisplayView>();
    view->Initialize([] {}, [](const std::shared_ptr<TaskNode>&) {}, [] {});
    EXPECT_EQ(list->childCount(), 1u) << "no second template";
    Task(0)->CompleteImmediate();
    Task(0)->Get();
    view->Render(*manager, false);
    ASSERT_EQ(view->rows().size(), 3u);
    // Row names count from one with two digits: index 0 is TaskItem01 and index 2 is TaskItem03.
    EXPECT_EQ(view->rows()[0]->object().name(), "TaskItem01");
    EXPECT_EQ(view->rows()[2]->object().name(), "TaskItem03");
    EXPECT_FALSE(own->activeSelf());
    EXPECT_EQ(view->rows()[0]->Find("TaskInfoBackground")->object().GetComponent<Image>()->color(),
              sClaimedRow);
    EXPECT_FALSE(view->rows()[0]->Find("AdCompleteButton")->object().activeSelf());
}

// Uses a plain test because its world reads a fixture folder in place of the shipped resources.
// Creation must throw an error naming what is absent and leave nothing behind on the canvas.
TEST(TaskPanelErrors, MissingTemplatesAreNamed) {
    GameTestWorld host(GameTestWorld::WithShell(std::filesystem::path(MOTOBRAWL_SOURCE_DIR) / "tests" /
                                                "fixtures" / "popups"));
    GameCanvas canvas{host.world};
    try {
        TaskPanel::Create(&canvas.rect(), nullptr);
        ADD_FAILURE() << "no error";
    } catch (const InvalidOperation& error) {
        EXPECT_STREQ(error.what(), "TaskDisplayResources prefab missing.");
    }
    EXPECT_EQ(canvas.rect().childCount(), 0u);

    // An empty list has no template of its own, so resolving falls through to the second error.
    SceneObject* list = host.world.CreateObject("TaskListArea", &canvas.rect());
    try {
        TaskDisplayView::ResolveTemplate(list->UseTransform<RectTransform>());
        ADD_FAILURE() << "no error";
    } catch (const InvalidOperation& error) {
        EXPECT_STREQ(error.what(), "TaskItemTemplate missing.");
    }
}

}  // namespace

TEST_F(TaskPanelTest, TheVideoButtonsCaptionFitsItsButton) {
    Open();
    // Without this check an empty list would skip the loop and the test would pass having looked
    // at nothing.
    ASSERT_FALSE(ref->view()->rows().empty());
    for (size_t i = 0; i < ref->view()->rows().size(); ++i) {
        SCOPED_TRACE(i);
        Text& label = *Row(i).Find("AdCompleteButton/LabelText")->object().GetComponent<Text>();
        EXPECT_EQ(label.text(), GameManager::GetText("@6003"));
        const TextLayout& laid = label.Generate();
        EXPECT_FALSE(laid.truncated || laid.lines.empty()) << "every word of the caption shows";
    }
}

TEST_F(TaskPanelTest, TheOlderRowShowsItsTaskCompletesItByVideoAndPaysItsClaim) {
    SceneObject* row = host.world.CreateObject("TaskPanelItem", &ui.rect());
    row->UseTransform<RectTransform>();
    row->AddComponent<Image>();
    // Adds a named child with the components asked for. The names are what matters, since the
    // row's parts are found by them.
    auto add = [&](const char* name, bool text, bool image) {
        SceneObject* node = host.world.CreateObject(name, &row->transform());
        node->UseTransform<RectTransform>();
        if (text) node->AddComponent<Text>();
        if (image) node->AddComponent<Image>();
        return node;
    };
    for (const char* name : {"description", "gemRewardCount", "progress"})
        add(name, true, false);
    add("fillValue", false, true);
    add("complete", false, true)->AddComponent<CustomButton>();
    add("getted", false, true);
    // Added last, so the children exist whenever the component looks for them.
    auto* item = row->AddComponent<TaskPanelItem>();
    int began = 0, over = 0;
    item->onGetTaskBegin.Add([&] { ++began; });
    item->onGetTaskOver.Add([&] { ++over; });

    const std::shared_ptr<TaskNode> task = Task(0);
    const TaskTemplate& target = *task->taskTemplate();
    item->setTaskNode(task);
    auto text = [&](const char* name) { return QZUtils::FindComponent<Text>(row, name)->text(); };
    EXPECT_EQ(text("description"), task->description());
    EXPECT_EQ(text("gemRewardCount"), GameManager::KM(target.gemRewardCount));
    EXPECT_EQ(text("progress"), GameManager::K1(0) + "/" + GameManager::K1(target.value));
    EXPECT_FALSE(QZUtils::FindObjectByNameInAllChildren(row, "getted")->activeSelf());
    CustomButton& complete = *QZUtils::FindComponent<CustomButton>(row, "complete");
    EXPECT_EQ(complete.adTrack, eAdsTag::reward_complete_task);

    // The video completes the task and the claim plays: fill to full, the row turns green and
    // the gems are paid, though the task is not marked claimed.
    const int32_t gems = GameManager::gem();
    complete.onClick.Raise();
    ASSERT_TRUE(host.shell->rewardedDone);
    host.shell->rewardedDone(true);
    // Straight after the ad the claim has begun but is not over; the gems are checked after a
    // second of frames, when the end event has fired.
    EXPECT_EQ(task->state(), State::completed);
    EXPECT_EQ(began, 1);
    EXPECT_EQ(over, 0);
    host.Seconds(1.0);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(GameManager::gem(), gems + target.gemRewardCount);
    EXPECT_EQ(task->state(), State::completed);
    EXPECT_FLOAT_EQ(QZUtils::FindComponent<Image>(row, "fillValue")->fillAmount(), 1.0f);
    EXPECT_EQ(text("progress"), GameManager::K1(target.value) + "/" + GameManager::K1(target.value));
    const Color green = row->GetComponent<Image>()->color();
    const Color claimed = Color::FromRgba32(120, 233, 101);
    // The tolerance is far below one 8-bit colour step, about 0.0039, so it forgives float
    // rounding but not a neighbouring shade.
    EXPECT_NEAR(green.r, claimed.r, 1e-4f);
    EXPECT_NEAR(green.g, claimed.g, 1e-4f);
    EXPECT_NEAR(green.b, claimed.b, 1e-4f);
    EXPECT_TRUE(QZUtils::FindObjectByNameInAllChildren(row, "getted")->activeSelf());
}
