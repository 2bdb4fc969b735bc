/*
 * Opens or builds a rating panel in a simulated game world, raises a button's click event
 * directly, and checks the answer, the tracked clicks and when the panel disappears. The fixture
 * holds one world, one canvas and a weak reference that the answer callback reads to tell whether
 * the panel was already closing. Closing and destruction are separate moments, so a test steps a
 * frame before it expects the reference to be empty.
 */
#include "game/lobby/RatePanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/InvalidOperation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/QZApplicationImp.h"
#include "game/data/GameManager.h"
#include "game/lobby/RatePanelView.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"

namespace {

class RatePanelTest : public ::testing::Test {
protected:
    RatePanelTest() { host.world.CreateObject("Shell")->AddComponent<QZApplicationImp>(); }

    // The callback keeps a reference to the log, so the log must outlive the panel. The weak
    // reference is assigned after Create returns, and the callback reads it when a click arrives.
    RatePanel* Open(std::vector<std::string>& log) {
        RatePanel::Create([this, &log](bool liked) {
            // An empty reference and a panel still waiting for the end of its frame both count as
            // closed.
            const bool gone = !ref || ref->closing();
            log.push_back(std::string(liked ? "true" : "false") + (gone ? " after close" : " while open"));
        });
        RatePanel* panel = ui.rect().GetComponentInChildren<RatePanel>(true);
        ref = panel;
        return panel;
    }
    // Counts over everything recorded since the world was built, so callers compare a count before
    // and after a click. An entry without a button name reads as empty and does not match.
    size_t Tracked(const char* button) const {
        size_t n = 0;
        for (const auto& entry : host.events->Named("gt_all_button_click"))
            if (entry.parameters && entry.parameters->value("button_name", "") == button) ++n;
        return n;
    }

    GameTestWorld host;
    // Built from the world above it, so the order of these two members matters.
    GameCanvas ui{host.world};
    Ref<RatePanel> ref;
};

TEST_F(RatePanelTest, EachAnswerClosesThenReportsThenTracks) {
    const struct {
        const char* button;
        const char* answer;
        const char* tracked;  // null: nothing
    } cases[] = {
        {"ActionButtons/LikeButton", "true after close", "rate_like"},
        {"ActionButtons/UnlikeButton", "false after close", "rate_unlike"},
        {"CloseButton", "false after close", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        std::vector<std::string> log;
        // The event record carries over between cases: the unlike case starts with one like
        // already counted and expects a difference of 0.
        const size_t likes = Tracked("rate_like"), unlikes = Tracked("rate_unlike");
        RatePanel* panel = Open(log);
        ASSERT_TRUE(panel->modernView());
        EXPECT_EQ(panel->object().name(), "GameRatePanelHost");
        Transform* message = panel->modernView()->transform().Find("PanelBackground/MessageText");
        EXPECT_EQ(message->object().GetComponent<Text>()->text(), GameManager::GetText("@21001"));
        Transform* button = panel->modernView()->transform().Find(std::string("PanelBackground/") + c.button);
        button->object().GetComponent<CustomButton>()->onClick.Raise();
        // Comparing the whole list also proves that one click gives exactly one answer, before any
        // frame has passed.
        EXPECT_EQ(log, std::vector<std::string>{c.answer});
        // A null expectation becomes an empty string, so the close button requires a difference of
        // 0 for both names.
        EXPECT_EQ(Tracked("rate_like") - likes,
                  std::string(c.tracked ? c.tracked : "") == "rate_like" ? 1u : 0u);
        EXPECT_EQ(Tracked("rate_unlike") - unlikes,
                  std::string(c.tracked ? c.tracked : "") == "rate_unlike" ? 1u : 0u);
        host.Frames(1);
        EXPECT_FALSE(ref) << "the host is gone at the end of the frame";
    }
}

TEST_F(RatePanelTest, ASafeAreaMissingTheScreenLeavesThePanelWhereItWas) {
    std::vector<std::string> log;
    RatePanel* panel = Open(log);
    // Time passes before the baseline is read, so any opening movement within that second is not
    // taken for an effect of the insets.
    host.Seconds(1.0);
    RectTransform* frame = panel->modernView()->frame();
    const Vec3 scale = frame->localScale();
    const Vec2 position = frame->anchoredPosition();
    host.world.Service<Screen>().SetSafeAreaInsets(0, 0, 2000, 0);  // wider than the screen
    host.Frames(2);
    EXPECT_EQ(frame->localScale().x, scale.x);
    EXPECT_EQ(frame->anchoredPosition().x, position.x);
}

TEST_F(RatePanelTest, AnOlderLayoutLocalisesItsKeysAndAnswersThroughLikeAndUnlike) {
    std::vector<bool> answers;
    for (const char* button : {"like", "unlike"}) {
        SCOPED_TRACE(button);
        answers.clear();
        SceneObject* root = host.world.CreateObject("RatePanel", &ui.rect());
        root->UseTransform<RectTransform>();
        SceneObject* frame = &ui.MakeImage("frame", &root->transform(), {800, 600}).object();
        // The object's name is the text key itself, and the panel is expected to fill the text
        // from it.
        SceneObject* key = host.world.CreateObject("@21001", &frame->transform());
        key->UseTransform<RectTransform>();
        Text* text = key->AddComponent<Text>();
        ui.MakeImage("like", &frame->transform(), {200, 100}, {150, -200});
        ui.MakeImage("unlike", &frame->transform(), {200, 100}, {-150, -200});
        // Added after its children, because the localised text is checked without a frame in
        // between.
        RatePanel* panel = root->AddComponent<RatePanel>();
        panel->onChoose.Add([&answers](bool liked) { answers.push_back(liked); });
        EXPECT_FALSE(panel->modernView());
        EXPECT_EQ(text->text(), GameManager::GetText("@21001"));
        root->transform()
            .Find(std::string("frame/") + button)
            ->object()
            .GetComponent<CustomButton>()
            ->onClick.Raise();
        EXPECT_EQ(answers, std::vector<bool>{std::string(button) == "like"});
        host.Frames(1);
    }
}

TEST(RatePanelErrors, AMissingHolderBuildsNothing) {
    // Uses its own world instead of the fixture, because it loads from a different data folder.
    GameTestWorld host(std::filesystem::path(MOTOBRAWL_SOURCE_DIR) / "tests" / "fixtures" / "popups");
    GameCanvas ui{host.world};
    try {
        RatePanel::Create(nullptr);
        // Without this line, a Create that returned normally would slip past the error check.
        ADD_FAILURE() << "no error";
    } catch (const InvalidOperation& error) {
        EXPECT_STREQ(error.what(), "RatePanelResources is missing its prefab reference.");
    }
    EXPECT_EQ(ui.rect().childCount(), 0u);
}

}  // namespace
