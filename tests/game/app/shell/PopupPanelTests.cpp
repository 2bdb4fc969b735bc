/*
 * Builds popups from test templates and follows them from creation to closing. PopupBuilder makes
 * a host object with a panel component and puts the template's view beneath it; the panel then
 * dims the background, comes to the front, animates its parts and registers with the ad layer.
 * Closing raises onClose at once and leaves the host's destruction to the end of the frame.
 * Further tests cover failed creation and the fitting of the frame to the screen's safe area.
 */
#include "game/app/shell/PopupPanel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/InvalidOperation.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/PopupBuilder.h"
#include "game/app/shell/PopupView.h"
#include "game/app/shell/ZelvadDisplayAds.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"

namespace {

std::filesystem::path Fixture() {
    return std::filesystem::path(MOTOBRAWL_SOURCE_DIR) / "tests" / "fixtures" / "popups";
}

// A minimal view whose close button runs whatever callback it is handed, so the panel alone
// decides how to close. At is made public here so that the tests can look up nodes by path.
class TestPopupView : public PopupView {
public:
    void Initialize(std::function<void()> close) {
        InitializeView();
        // Keeps the returned CustomButton so that a test can find where it is on the screen and
        // tap it.
        closeButton = BindButton("PanelBackground/CloseButton", std::move(close));
    }
    using PopupView::At;
    CustomButton* closeButton = nullptr;
};

/// A popup whose three parts scale in, as the race's popups list theirs.
class TestPopup : public PopupPanel {
public:
    // Supplies the holder's name, the panel's name inside it and the text of the exception thrown
    // when the holder is missing.
    static TestPopup* Create(Transform* parent, std::function<void()> onClose) {
        return PopupBuilder::Create<TestPopup, TestPopupView>(parent, "TestPopupResources", "TestPopupPanel",
                                                              "TestPopupResources prefab missing.",
                                                              std::move(onClose));
    }
    void OnCreate() override {
        PopupPanel::OnCreate();
        // The view is looked up once, here, so the builder must have placed it under this object
        // before OnCreate runs. With no view the popup still exists, but nothing binds its close
        // button.
        view = GetComponentInChildren<TestPopupView>();
        if (view) view->Initialize([this] { Close(); });
    }
    // The order of the list is the order of appearance, each part starting 0.3 s after the one
    // before it. An empty list means no part is scaled.
    std::vector<Transform*> popupTransforms() override {
        Transform* layout = transform().Find("TestPopupPanel");
        if (!layout) return {};
        return {layout->Find("PartA"), layout->Find("PartB"), layout->Find("PartC")};
    }
    TestPopupView* view = nullptr;
};

class PopupPanelTest : public ::testing::Test {
protected:
    // The ad layer is created ahead of the popups, since the tests ask it which popups are open.
    PopupPanelTest() { ads = host.world.CreateObject("ZelvadDisplayAds")->AddComponent<ZelvadDisplayAds>(); }

    GameTestWorld host{GameTestWorld::WithAssets(Fixture())};
    GameCanvas ui{host.world};
    ZelvadDisplayAds* ads = nullptr;
};

TEST_F(PopupPanelTest, TheConventionBuildsDimsBringsToFrontAndScalesThePartsInWhilePaused) {
    int closes = 0;
    // With scaled time stopped, an animation that still moves must be running on real time.
    host.world.clock().setTimeScale(0.0f);
    TestPopup* popup = TestPopup::Create(&ui.rect(), [&] { ++closes; });
    ASSERT_TRUE(popup);
    SceneObject& hostObject = popup->object();
    EXPECT_EQ(hostObject.name(), "TestPopupPanelHost");
    auto& hostRect = dynamic_cast<RectTransform&>(hostObject.transform());
    EXPECT_EQ(hostRect.anchorMin(), Vec2(0, 0));
    EXPECT_EQ(hostRect.anchorMax(), Vec2(1, 1));
    // Later siblings are drawn over earlier ones, so the last index is the front.
    EXPECT_EQ(hostRect.transform().GetSiblingIndex(), int(ui.rect().childCount()) - 1) << "in front";
    ASSERT_TRUE(popup->view);
    EXPECT_EQ(popup->view->object().name(), "TestPopupPanel");
    EXPECT_TRUE(ZelvadDisplayAds::IsAnyPopupOpen());

    Image* dimmer = popup->view->At<Image>("bg");
    EXPECT_TRUE(dimmer->raycastTarget());
    EXPECT_NEAR(dimmer->color().a, 0.3f, 1e-4f);
    // The template's plain Button is switched off, which leaves the CustomButton added by
    // BindButton to take the tap.
    EXPECT_FALSE(popup->view->At<Image>("PanelBackground/CloseButton")->GetComponent<Button>()->enabled());
    EXPECT_TRUE(popup->view->At<Image>("PanelBackground")->raycastTarget());

    Transform* parts[] = {popup->popupTransforms()[0], popup->popupTransforms()[1],
                          popup->popupTransforms()[2]};
    // Checked before any frame has run: the parts must be hidden from the start or they would
    // flash at full size.
    EXPECT_EQ(parts[0]->localScale(), Vec3::Zero());
    host.Seconds(0.35);
    EXPECT_GT(parts[0]->localScale().x, 0.9f);
    EXPECT_GT(parts[1]->localScale().x, 0.0f) << "the second starts at 0.3 s";
    EXPECT_EQ(parts[2]->localScale(), Vec3::Zero()) << "the third waits for 0.6 s";
    // This brings the clock to 0.95 s, which is 0.35 s after the third part started, enough for
    // all three to reach full size.
    host.Seconds(0.6);
    for (Transform* part : parts)
        EXPECT_NEAR(part->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(dimmer->color().a, 0.7f, 1e-4f);

    Transform* frame = hostObject.transform().Find("TestPopupPanel/PanelBackground/frame");
    EXPECT_EQ(frame->localPosition(), Vec3::Zero()) << "a frame below the root's children does not drop";
    EXPECT_EQ(closes, 0);
}

TEST_F(PopupPanelTest, CloseRaisesOnceInTheSameFrameAndTheHostGoesAtItsEnd) {
    int closes = 0;
    bool existedWhenRaised = false;
    TestPopup* popup = TestPopup::Create(&ui.rect(), [&] { ++closes; });
    // Tells whether the host is still alive, both inside the callback and after the frame ends.
    Ref<SceneObject> hostObject(&popup->object());
    popup->onClose.Add([&] { existedWhenRaised = bool(hostObject); });

    // Two taps in one frame: the second must not pay the callback again.
    Canvas::ForceUpdateCanvases(host.world);
    const Vec3 at = popup->view->closeButton->transform().position();  // overlay: world units are pixels
    const Vec2 button(at.x, at.y);
    ui.events->PointerDown(button);
    ui.events->PointerUp(button);
    EXPECT_EQ(closes, 1) << "the bound button closes";
    // Stands for the second tap: the host is still alive in this frame, so the call does arrive
    // and has to be ignored.
    popup->Close();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(existedWhenRaised);
    EXPECT_TRUE(hostObject);
    // The hold on the banner ends with Close itself, a frame's end earlier than the object.
    EXPECT_FALSE(ZelvadDisplayAds::IsAnyPopupOpen()) << "a closing popup no longer holds the banner";
    host.Frames(1);
    EXPECT_FALSE(hostObject);
}

TEST_F(PopupPanelTest, DisablingThePopupReleasesTheAdLayer) {
    TestPopup* popup = TestPopup::Create(&ui.rect(), nullptr);
    EXPECT_EQ(ZelvadDisplayAds::TopPopup(), &popup->object());
    // Switching the host off releases the ad layer without closing the popup, and switching it on
    // registers it again.
    popup->object().SetActive(false);
    EXPECT_FALSE(ZelvadDisplayAds::IsAnyPopupOpen());
    popup->object().SetActive(true);
    EXPECT_EQ(ZelvadDisplayAds::TopPopup(), &popup->object());
}

TEST_F(PopupPanelTest, MissingHolderTemplateOrPathThrowsAndLeavesNothing) {
    // Taken before the failures, so that a host left half built by a throw would show up in the
    // count.
    const size_t before = host.world.objectCount();
    try {
        PopupBuilder::Create<TestPopup, TestPopupView>(&ui.rect(), "NoSuchResources", "TestPopupPanel",
                                                       "NoSuchResources prefab missing.", nullptr);
        FAIL() << "no holder";
    } catch (const InvalidOperation& ex) {
        EXPECT_STREQ(ex.what(), "NoSuchResources prefab missing.");
    }
    auto broken = [&] {
        PopupBuilder::Create<TestPopup, TestPopupView>(&ui.rect(), "BrokenPopupResources", "Broken",
                                                       "BrokenPopupResources prefab missing.", nullptr);
    };
    EXPECT_THROW(broken(), InvalidOperation) << "a holder whose template is missing";
    // Destruction may wait for the end of the frame, so one frame has to pass before objects are
    // counted.
    host.Frames(1);
    EXPECT_EQ(host.world.objectCount(), before);

    TestPopup* popup = TestPopup::Create(&ui.rect(), nullptr);
    try {
        // The lookup throws instead of returning null, and its message names both the panel and
        // the path to make a broken template easy to find.
        popup->view->At<Image>("PanelBackground/NoSuchButton");
        FAIL() << "no such path";
    } catch (const InvalidOperation& ex) {
        EXPECT_STREQ(ex.what(), "TestPopupPanel missing PanelBackground/NoSuchButton");
    }
}

TEST_F(PopupPanelTest, BringToFrontMovesTheNodeThePopupIsMadeUnder) {
    SceneObject* node = host.world.CreateObject("Node", &ui.rect());
    node->UseTransform<RectTransform>();
    // Created after Node and so in front of it. The popup is the sole child of Node, so raising it
    // among its own siblings would not help; Node itself has to move.
    host.world.CreateObject("Later", &ui.rect());
    TestPopup::Create(&node->transform(), nullptr);
    EXPECT_EQ(node->transform().GetSiblingIndex(), int(ui.rect().childCount()) - 1);
}

TEST_F(PopupPanelTest, ADirectFrameDropsInWithinHalfASecond) {
    SceneObject* root = Templates::Instantiate("UI/FramePopup", &ui.rect());
    ASSERT_TRUE(root);
    host.world.clock().setTimeScale(0.0f);
    // Here the panel sits directly on the template's root, which makes the frame a direct child
    // and starts the drop: from 150 units up and tilted by 30 degrees, down to rest.
    root->AddComponent<PopupPanel>();
    Transform* frame = root->transform().Find("frame");
    EXPECT_NEAR(frame->localPosition().y, 150.0f, 1e-3f);
    EXPECT_NEAR(frame->localEulerAngles().x, 30.0f, 1e-2f);
    EXPECT_NEAR(frame->localEulerAngles().y, 30.0f, 1e-2f);
    host.Seconds(0.55);
    EXPECT_NEAR(frame->localPosition().y, 0.0f, 1e-3f);
    // Compares rotations by the angle between them, because Euler angles for the same pose can
    // read as 0 or 360.
    EXPECT_NEAR(Quat::Angle(frame->localRotation(), Quat::Identity()), 0.0f, 1e-2f);
}

TEST_F(PopupPanelTest, TheFrameFitsTheSafeArea) {
    struct Case {
        const char* why;
        int width, height;
        float insetBottom, insetTop;
        float scale;
    };
    // The canvas matches the 1080 × 1920 reference, so canvas units follow the screen's shape.
    const Case cases[] = {
        {"the reference screen: the width binds", 1080, 1920, 0, 0,
         std::min(1080 * 0.9f / 600, 1920 * 0.92f / 800)},
        {"a notched screen: the height binds", 1080, 1920, 300, 820, (1920 - 1120) * 0.92f / 800},
    };
    TestPopup* popup = TestPopup::Create(&ui.rect(), nullptr);
    RectTransform* frame = popup->view->frame();
    ASSERT_TRUE(frame);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        host.world.Service<Screen>().SetSize(c.width, c.height);
        host.world.Service<Screen>().SetSafeAreaInsets(0, c.insetBottom, 0, c.insetTop);
        host.Frames(1);
        // On the plain screen the width gives 1080 * 0.9 / 600 = 1.62 and the height 1920 * 0.92 /
        // 800 = 2.208, so the smaller, 1.62, is used. With the insets 1920 - 1120 = 800 units of
        // height remain, which gives 0.92.
        EXPECT_NEAR(frame->localScale().x, c.scale, 1e-3f);
        // The frame moves to the middle of the safe area: insets of 300 below and 820 above shift
        // it by (300 - 820) / 2 = -260.
        EXPECT_NEAR(frame->anchoredPosition().y, (c.insetBottom - c.insetTop) / 2, 1e-2f);
    }
    const Vec3 before = frame->localScale();
    // Insets of 1000 + 1000 exceed the height of 1920, so no room is left; a scale worked out from
    // that would be negative.
    host.world.Service<Screen>().SetSafeAreaInsets(0, 1000, 0, 1000);
    host.Frames(1);
    EXPECT_EQ(frame->localScale(), before) << "an empty safe area leaves the frame as it was";
}

}  // namespace
