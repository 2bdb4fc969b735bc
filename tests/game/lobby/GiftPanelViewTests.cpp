/*
 * Exercises the reward popup's view: building each kind from its template, laying it out by its
 * description, fitting it to the safe area, locking its buttons and reporting missing nodes. All
 * tests but the last go through Build, which creates the host, finds the view in it and
 * initializes it; most then look nodes up by name and compare their rects. When the screen's
 * insets change after Build, a frame has to run before the view has refitted. The last test stands
 * apart and checks how a row of label, amount and icon is centred.
 */
#include "game/lobby/GiftPanelView.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/InvalidOperation.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/lobby/CollectedRewardDisplayLayout.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"

namespace {

std::filesystem::path Fixture(const char* name) {
    return std::filesystem::path(MOTOBRAWL_SOURCE_DIR) / "tests" / "fixtures" / name;
}

// The node has to exist, as Find's result is dereferenced at once, and the cast to a reference
// throws std::bad_cast when its transform is not a RectTransform.
RectTransform& RectNamed(const GiftPanelView& view, const char* name) {
    return dynamic_cast<RectTransform&>(view.Find(name)->transform());
}

struct Built {
    SceneObject* host = nullptr;
    GiftPanelView* view = nullptr;
};

// The amount is fixed at 60, which the tests look for in AmountText, and the ad tag at none. An
// InvalidOperation from a missing piece passes straight through, so nothing is returned then.
Built Build(GiftPanelView::Kind kind, Transform* parent, const std::string& description = "",
            float closeDelay = 0, std::function<void()> onAction = {}, std::function<void()> onClose = {}) {
    Built built;
    built.host = GiftPanelView::CreateHost(kind, parent);
    built.view = built.host->GetComponentInChildren<GiftPanelView>(true);
    built.view->Initialize("Title", description, "Label", true, 60, std::move(onAction), std::move(onClose),
                           closeDelay, eAdsTag::none);
    return built;
}

class GiftPanelViewTest : public ::testing::Test {
protected:
    GameTestWorld host;
    GameCanvas ui{host.world};
};

TEST_F(GiftPanelViewTest, EveryShippedKindBuildsUnderItsOwnHost) {
    using Kind = GiftPanelView::Kind;
    for (Kind kind : {Kind::Fans, Kind::QQ, Kind::RealName, Kind::Reward, Kind::AdReward, Kind::TrackingGuide,
                      Kind::TrackingReward}) {
        const std::string name(GiftPanelView::KindName(kind));
        SCOPED_TRACE(name);
        Built built;
        ASSERT_NO_THROW(built = Build(kind, &ui.rect(), "A description"));
        EXPECT_EQ(built.host->name(), name + "GiftHost");
        EXPECT_TRUE(built.view->ready);
        EXPECT_TRUE(built.view->action && built.view->close);
        EXPECT_TRUE(built.view->RewardOrigin());
        EXPECT_EQ(built.view->Find("AmountText")->GetComponent<Text>()->text(), "60");
    }
}

TEST_F(GiftPanelViewTest, TheDescriptionDecidesThePanelsHeightAndPlacements) {
    struct Case {
        const char* why;
        std::string description;
        float height, pictureY, amountRowY;
        bool viewport;
    };
    const Case cases[] = {
        {"no description", "", 1000, 40, -150, false},
        {"a description", "Two lines\nof text", 1300, -80, -285, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Built built = Build(GiftPanelView::Kind::Reward, &ui.rect(), c.description);
        GiftPanelView& view = *built.view;
        EXPECT_EQ(view.frame->sizeDelta(), Vec2(914, c.height));
        // Header and action keep their distance to the panel's edges: at height 1000 the edges lie
        // at 500 and -500, giving 435 and -360; at 1300 they lie at 650 and -650, giving 585 and
        // -510.
        EXPECT_EQ(RectNamed(view, "HeaderArea").anchoredPosition(), Vec2(0, c.height / 2 - 65));
        EXPECT_EQ(RectNamed(view, "RewardIllustration").anchoredPosition(), Vec2(0, c.pictureY));
        EXPECT_EQ(RectNamed(view, "RewardAmountDisplay").anchoredPosition(), Vec2(0, c.amountRowY));
        EXPECT_EQ(RectNamed(view, "ActionArea").anchoredPosition(), Vec2(0, 140 - c.height / 2));
        Transform* viewport = view.transform().FindDepthFirst("DescriptionViewport");
        ASSERT_EQ(bool(viewport), c.viewport);
        EXPECT_EQ(view.Find("DescriptionText")->activeSelf(), c.viewport);
        // Without a description there is no viewport, and the checks below would dereference null.
        if (!viewport) continue;
        auto& viewportRect = dynamic_cast<RectTransform&>(*viewport);
        EXPECT_EQ(viewportRect.anchoredPosition(), Vec2(0, 330));
        EXPECT_EQ(viewportRect.sizeDelta(), Vec2(800, 350));
        EXPECT_TRUE(viewport->object().GetComponent<RectMask>());
        auto& text = RectNamed(view, "DescriptionText");
        EXPECT_EQ(text.parent(), viewport) << "moved into the viewport";
        EXPECT_FLOAT_EQ(text.rect().height, 350) << "a short text still fills the viewport";
        EXPECT_TRUE(text.object().GetComponent<Text>()->raycastTarget()) << "so it can be dragged";
    }
}

TEST_F(GiftPanelViewTest, ALongDescriptionScrollsFromTheTopAndDoesNotShrinkThePanel) {
    std::string description;
    for (int i = 0; i < 60; ++i)
        description += "A long line of description text that wraps.\n";
    // Insets of 400 at top and bottom leave 1120 of 1920 units, so the expected scale is 1120 /
    // 1920 = 0.583. They are set before Build, so the first fit already sees them.
    host.world.Service<Screen>().SetSafeAreaInsets(0, 400, 0, 400);
    const Built built = Build(GiftPanelView::Kind::Reward, &ui.rect(), description);
    GiftPanelView& view = *built.view;
    Text* text = view.Find("DescriptionText")->GetComponent<Text>();
    auto& rect = RectNamed(view, "DescriptionText");
    EXPECT_GT(rect.rect().height, 350);
    EXPECT_FLOAT_EQ(rect.rect().height, text->preferredHeight() + 15);
    auto* scroll =
        view.transform().FindDepthFirst("DescriptionViewport")->object().GetComponent<ScrollRect>();
    EXPECT_FALSE(scroll->horizontal());
    EXPECT_TRUE(scroll->vertical());
    EXPECT_EQ(scroll->movementType(), MovementType::Clamped);
    // 1 is the top of the content and 0 the bottom, so the reader starts at the first line.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);

    // The masked text lies far below the panel, but only what shows counts: the scale is the
    // design's share of the safe area.
    const float base = (1920.0f - 800.0f) / 1920.0f;
    EXPECT_NEAR(view.frame->localScale().x, base, 1e-4);
}

TEST(GiftPanelViewErrors, MissingPiecesNameTheKindAndTheNode) {
    struct Case {
        const char* why;
        std::filesystem::path assets;
        GiftPanelView::Kind kind;
        const char* message;
    };
    const Case cases[] = {
        {"no holder", Fixture("popups"), GiftPanelView::Kind::QQ, "GiftPanelResources missing."},
        {"no template", Fixture("gifts"), GiftPanelView::Kind::QQ, "Gift prefab missing: QQ"},
        {"no title", Fixture("gifts"), GiftPanelView::Kind::Fans, "Fans gift missing TitleText"},
        {"neither body", Fixture("gifts"), GiftPanelView::Kind::Reward,
         "Reward gift missing RewardArea/ContentArea"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case needs its own world, because the assets are chosen when the world is
        // constructed; hence a plain TEST instead of the shared fixture.
        GameTestWorld fixture(c.assets);
        GameCanvas canvas{fixture.world};
        try {
            Build(c.kind, &canvas.rect());
            // Reached when Build returns normally; without it a case that throws nothing would
            // pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const InvalidOperation& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST_F(GiftPanelViewTest, TheCloseIconWaitsOnRealTimeAndBusyLocksBothButtons) {
    host.world.clock().setTimeScale(0);
    // With a delay of 2 s the icon is checked at 1.9 s and 2.1 s. The time scale of 0 stops game
    // time, so a delay counted on it would never end.
    const Built built = Build(GiftPanelView::Kind::Reward, &ui.rect(), "", 2.0f);
    GiftPanelView& view = *built.view;
    host.Seconds(1.9);
    EXPECT_FALSE(view.close->object().activeSelf());
    host.Seconds(0.2);
    EXPECT_TRUE(view.close->object().activeSelf()) << "shown once 2 s of real time passed, paused or not";

    view.SetBusy(true);
    host.Frames(1);
    EXPECT_FALSE(view.action->enabled());
    EXPECT_FALSE(view.close->enabled());
    EXPECT_TRUE(view.close->object().activeSelf());
    view.SetBusy(false);
    host.Frames(1);
    EXPECT_TRUE(view.action->enabled());
    EXPECT_TRUE(view.close->enabled());
}

// A canvas of 1090 × 1920 units without a scaler, as the ad-reward panel is designed for.
class AdRewardFitTest : public ::testing::Test {
protected:
    AdRewardFitTest() {
        host.world.Service<Screen>().SetSize(1090, 1920);
        SceneObject* root = host.world.CreateObject("Canvas");
        canvas = root->AddComponent<Canvas>();
        Canvas::ForceUpdateCanvases(host.world);
        built = Build(GiftPanelView::Kind::AdReward, &canvas->transform());
    }

    GameTestWorld host{Fixture("gifts")};
    Canvas* canvas = nullptr;
    Built built;
};

TEST_F(AdRewardFitTest, KeepsItsPoseOnTheDesignScreenAndShrinksWithAMarginOtherwise) {
    GiftPanelView& view = *built.view;
    EXPECT_EQ(view.frame->anchoredPosition(), Vec2(0, 60));
    // The margin rule alone would give (1090 - 48) / 1070 = 0.974 here, so full size on the design
    // screen is a case of its own.
    EXPECT_EQ(view.frame->localScale(), Vec3::One());

    host.world.Service<Screen>().SetSafeAreaInsets(45, 0, 45, 0);  // 1000 units wide
    host.Frames(1);
    const float scale = view.frame->localScale().x;
    // 45 units off each side leave 1000; less the 48 of margin that is 952, and 952 / 1070 = 0.89.
    // The offset shrinks alike, from 60 to about 53.4.
    EXPECT_NEAR(scale * 1070, 1000 - 48, 1e-2) << "24 units a side";
    EXPECT_FLOAT_EQ(view.frame->localScale().y, scale);
    EXPECT_NEAR(view.frame->anchoredPosition().y, 60 * scale, 1e-3);

    // Nothing changed: no refit, even over a pose set by hand.
    view.frame->setLocalScale(Vec3(0.5f, 0.5f, 1));
    host.Frames(1);
    EXPECT_FLOAT_EQ(view.frame->localScale().x, 0.5f);
    // The insets change again, which brings the refit that the unchanged frame skipped and
    // replaces the hand-set 0.5.
    host.world.Service<Screen>().SetSafeAreaInsets(0, 0, 0, 0);
    host.Frames(1);
    EXPECT_EQ(view.frame->localScale(), Vec3::One()) << "back to the authored pose";
}

TEST(CollectedRewardDisplayLayout, CentresLabelAmountAndIconAsOneRow) {
    GameTestWorld host;
    GameCanvas ui{host.world};
    Image& row = ui.MakeImage("Row", nullptr, {600, 80});
    auto makeText = [&](const char* name, const char* value) {
        SceneObject* o = host.world.CreateObject(name, &row.transform());
        RectTransform& rect = o->UseTransform<RectTransform>();
        // A width of 10 is far from what the text needs, so the size check below shows that
        // CenterRow sets the label's width.
        rect.setSizeDelta(Vec2(10, 60));
        rect.setAnchoredPosition(Vec2(0, 7));
        Text* text = o->AddComponent<Text>();
        text->setFontSize(40);
        text->setText(value);
        return text;
    };
    Text* label = makeText("CollectedLabelText", "Collected");
    Text* amount = makeText("AmountText", "1200");
    RectTransform& icon = ui.MakeImage("DiamondIcon", &row.transform(), {50, 50}).rectTransform();

    CollectedRewardDisplayLayout::CenterRow(ui.rect(), "Row");
    const float l = label->preferredWidth();
    const float a = amount->preferredWidth();
    ASSERT_GT(l, 1);
    // The row is label, gap 8, amount, gap 10 and icon 50, with half of it left of the centre.
    // With text widths of 180 and 90 it is 338 long and starts at -169, so the centres are -79, 64
    // and 144.
    const float x0 = -(l + 8 + a + 10 + 50) / 2;
    EXPECT_NEAR(label->rectTransform().anchoredPosition().x, x0 + l / 2, 1e-3);
    EXPECT_NEAR(label->rectTransform().sizeDelta().x, l, 1e-3);
    EXPECT_NEAR(amount->rectTransform().anchoredPosition().x, x0 + l + 8 + a / 2, 1e-3);
    EXPECT_NEAR(icon.anchoredPosition().x, x0 + l + 8 + a + 10 + 25, 1e-3);
    EXPECT_FLOAT_EQ(label->rectTransform().anchoredPosition().y, 7) << "y stays";

    // A row without its icon is left alone.
    icon.object().setName("Other");
    // Moved off its centred place, so that a second centring would show; with the icon renamed,
    // CenterRow has to leave the label at 3.
    label->rectTransform().setAnchoredPosition(Vec2(3, 7));
    CollectedRewardDisplayLayout::CenterRow(ui.rect(), "Row");
    EXPECT_EQ(label->rectTransform().anchoredPosition(), Vec2(3, 7));
}

}  // namespace
