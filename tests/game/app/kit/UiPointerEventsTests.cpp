/*
 * Checks which pointer events the relay passes on and in what order. The fixture subscribes to the
 * relay's events and has each handler append a word to one list, so a test drives the event system
 * and compares the whole sequence.
 */
#include "game/app/kit/UiPointerEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"

namespace {

class UiPointerEventsTest : public ::testing::Test {
protected:
    UiPointerEventsTest() {
        relay = ui.MakeImage("Pad", nullptr, {400, 400}).object().AddComponent<UiPointerEvents>();
        relay->onPointerDown.Add([this](const PointerEventData&) { got.push_back("down"); });
        relay->onPointerDownWithSender.Add([this](const PointerEventData&, UiPointerEvents& sender) {
            // Comparing addresses shows that the relay passes itself as the sender.
            got.push_back(&sender == relay ? "down+sender" : "down+stranger");
        });
        relay->onBeginDrag.Add([this](const PointerEventData&) { got.push_back("begin"); });
        relay->onDrag.Add([this](const PointerEventData&) { got.push_back("drag"); });
        relay->onEndDrag.Add([this](const PointerEventData&) { got.push_back("end"); });
        relay->onPointerUp.Add([this](const PointerEventData&) { got.push_back("up"); });
        relay->onClick.Add([this](const PointerEventData&) { got.push_back("click"); });
    }

    GameTestWorld host;
    // Built from host's world, so it must stay declared after host.
    GameCanvas ui{host.world};
    UiPointerEvents* relay = nullptr;
    std::vector<std::string> got;
};

TEST_F(UiPointerEventsTest, AClickNeedsAPressAndReleaseWithoutADrag) {
    const Vec2 centre = ui.ToScreen({0, 0});
    ui.events->PointerDown(centre);
    ui.events->PointerUp(centre);
    EXPECT_EQ(got, (std::vector<std::string>{"down", "down+sender", "up", "click"}));

    got.clear();
    ui.events->PointerDown(centre);
    // Far enough to begin a drag; begin and the first drag both come from this single move.
    ui.events->PointerMove(centre + Vec2(40, 0));
    ui.events->PointerUp(centre + Vec2(40, 0));
    // The event system releases before it ends the drag; the drag still forbids the click.
    EXPECT_EQ(got, (std::vector<std::string>{"down", "down+sender", "begin", "drag", "up", "end"}));

    got.clear();
    // The same gesture with button 1. The list was cleared just before, so it must stay empty
    // through press, drag and release.
    ui.events->PointerDown(centre, 1);
    ui.events->PointerMove(centre + Vec2(40, 0));
    ui.events->PointerUp(centre + Vec2(40, 0));
    EXPECT_TRUE(got.empty()) << "a secondary button raises nothing";
}

}  // namespace
