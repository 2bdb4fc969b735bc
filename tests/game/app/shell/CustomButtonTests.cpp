/*
 * Sends pointer events to a button on a test canvas and checks its clicks, sounds, fades and ad
 * reports. The constructor hooks the button's two click events and the sound lookup, so each test
 * reads what happened from the got and sounds lists. Time is stepped by the host, and some tests
 * set the time scale to zero to show that real time is what counts.
 */
#include "game/app/shell/CustomButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/kit/SampleSound2D.h"
#include "game/data/GameManager.h"
#include "game/data/tables/MainTemplate.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"

namespace {

class CustomButtonTest : public ::testing::Test {
protected:
    CustomButtonTest() {
        // Stands in for the sound lookup: it records the key asked for and leaves the clip name
        // empty.
        SampleSound2D::OnKey2Audio = [this](const std::string& key, std::string& clip, bool&, float&,
                                            float&) {
            sounds.push_back(key);
            clip.clear();
        };
        button = ui.MakeImage("Button", nullptr, {200, 100}).object().AddComponent<CustomButton>();
        button->onClick.Add([this] { got.push_back("click"); });
        // The lambda reads the button member when the click comes, by which time it has been
        // assigned.
        button->onClickWithSender.Add(
            [this](CustomButton& sender) { got.push_back(&sender == button ? "sender" : "stranger"); });
        ui.MakeImage("Elsewhere", nullptr, {200, 100}, {0, 600});
    }

    GameTestWorld host{GameTestWorld::Hub()};
    GameCanvas ui{host.world};
    CustomButton* button = nullptr;
    std::vector<std::string> got;
    std::vector<std::string> sounds;
};

TEST_F(CustomButtonTest, PointerScripts) {
    // The two 100-high images sit 600 units apart, so a point on one is clear of the other.
    const Vec2 on = ui.ToScreen({0, 0});
    const Vec2 off = ui.ToScreen({0, 600});
    struct Case {
        const char* why;
        std::vector<Vec2> moves;  // between the press on the button and the release
        bool clicks;
    };
    const Case cases[] = {
        {"down and up on it", {}, true},
        {"dragged off and released elsewhere", {off}, false},
        {"dragged off and back", {off, on + Vec2(30, 0)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        got.clear();
        sounds.clear();
        ui.events->PointerDown(on);
        EXPECT_TRUE(button->pressed());
        for (Vec2 p : c.moves)
            ui.events->PointerMove(p);
        const Vec2 end = c.moves.empty() ? on : c.moves.back();
        ui.events->PointerUp(end);
        EXPECT_FALSE(button->pressed());
        // Comparing whole lists also fixes the order: onClick is raised before onClickWithSender.
        const std::vector<std::string> clicks = {"click", "sender"};
        const std::vector<std::string> clickSound = {"1012"};
        EXPECT_EQ(got, c.clicks ? clicks : std::vector<std::string>());
        EXPECT_EQ(sounds, c.clicks ? clickSound : std::vector<std::string>());
        // Lets the fade after the release finish, so the next case starts at full alpha.
        host.Seconds(0.2);
        EXPECT_FLOAT_EQ(button->canvasGroup()->alpha(), 1.0f);
    }
}

TEST_F(CustomButtonTest, PressFadesOnRealTimeAndDisablingDims) {
    host.world.clock().setTimeScale(0.0f);
    ui.events->PointerDown(ui.ToScreen({0, 0}));
    host.Seconds(0.15);
    EXPECT_NEAR(button->canvasGroup()->alpha(), 0.3f, 1e-4f);
    // Switched off before the release, because the sound belongs to the click raised there.
    button->NeedClickUpSound = false;
    ui.events->PointerUp(ui.ToScreen({0, 0}));
    EXPECT_TRUE(sounds.empty());

    button->setEnabled(false);
    // No time passes between these calls, so the dimming to 0.6 and the return to 1 are immediate,
    // unlike the press fade.
    EXPECT_FLOAT_EQ(button->canvasGroup()->alpha(), 0.6f);
    button->setEnabled(true);
    EXPECT_FLOAT_EQ(button->canvasGroup()->alpha(), 1.0f);
}

TEST_F(CustomButtonTest, AnAdButtonReportsItselfOnceAfterBeingShownFor0_6Seconds) {
    GameManager::setConfig(std::make_shared<MainTemplate>());
    // Counts the reports the shell has recorded and checks that each carries the tag's name as its
    // position.
    auto shows = [this] {
        int n = 0;
        for (const auto& [name, fields] : host.shell->events)
            if (name == "gt_ad_button_show") {
                EXPECT_EQ(fields->at("ad_position"), "reward_gem_getfree");
                ++n;
            }
        return n;
    };
    host.world.clock().setTimeScale(0.0f);  // real time counts
    button->SetAdsTag(eAdsTag::reward_gem_getfree);
    // Two showings of 0.4 s add up to 0.8 s, which would pass 0.6 s if time carried over.
    // Disabling the button starts the count again, and the second spent disabled adds nothing.
    host.Seconds(0.4);
    button->setEnabled(false);
    button->setEnabled(true);
    host.Seconds(0.4);
    button->setEnabled(false);
    host.Seconds(1.0);
    EXPECT_EQ(shows(), 0) << "never 0.6 s in view";

    button->setEnabled(true);
    host.Seconds(0.7);
    EXPECT_EQ(shows(), 1);
    host.Seconds(2.0);
    EXPECT_EQ(shows(), 1) << "once per showing";
    // Setting a tag arms the report again even when the tag is the same as before.
    button->SetAdsTag(eAdsTag::reward_gem_getfree);
    host.Seconds(0.7);
    EXPECT_EQ(shows(), 2) << "a new tag reports again";
}

}  // namespace
