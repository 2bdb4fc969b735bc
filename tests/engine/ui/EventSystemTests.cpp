/*
 * Feeds pointer presses, moves and releases to an EventSystem and checks which objects react. The
 * fixture puts a 300 by 100 button with a click counter at the canvas centre; tests then cover it,
 * group it, reparent it or filter it and count the clicks. The topmost graphic that accepts the
 * point is hit, and the handlers for press and drag are looked up separately from there, which
 * decides whether a release is a click.
 */
#include "engine/ui/EventSystem.h"

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RaycastFilter.h"

namespace {

/// Records every pointer event it receives.
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler,
                 public InitializePotentialDragHandler {
public:
    std::vector<std::string> log;
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
    void OnInitializePotentialDrag(PointerEventData&) override { log.push_back("potential"); }
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData&) override {
        // Consecutive drags are logged once, so the expected log does not depend on how many moves
        // a drag is split into.
        if (log.empty() || log.back() != "drag") log.push_back("drag");
    }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

/// Refuses points left of its object's centre (screen x below `edge`).
class LeftHalfHole : public Component, public RaycastFilter {
public:
    // In screen pixels. Set it before use, as the default 0 lets through every point with an x of
    // 0 or more.
    float edge = 0.0f;
    bool IsRaycastLocationValid(Vec2 p, const std::optional<CameraView>&) override { return p.x >= edge; }
};

class EventSystemTest : public UiFixture {
protected:
    // The base constructor has already run, so its canvas helpers work here. Layout comes last so
    // that the button has its place before a test raycasts.
    EventSystemTest() {
        Image& img = MakeImage("Button", nullptr, {300, 100});
        button = img.object().AddComponent<Button>();
        button->onClick.Add([this] { ++clicks; });
        Layout();
    }
    Button* button = nullptr;
    int clicks = 0;
};

}  // namespace

TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheButton) {
    Click(ToScreen({0, 0}));
    EXPECT_EQ(clicks, 1);
    // The button reaches 150 and 50 from its centre, so 149, 49 is just inside and 160 just
    // outside.
    Click(ToScreen({149, 49}));  // the border still counts
    EXPECT_EQ(clicks, 2);
    Click(ToScreen({160, 0}));  // outside
    EXPECT_EQ(clicks, 2);
    // Down on the button, up elsewhere: no click.
    events->PointerDown(ToScreen({0, 0}));
    events->PointerUp(ToScreen({400, 400}));
    EXPECT_EQ(clicks, 2);
    // A button that is not interactable swallows the click.
    button->setInteractable(false);
    Click(ToScreen({0, 0}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, DimmerBlocksTheButtonBeneath) {
    // Added after the button and stretched over the canvas, so it lies on top and is hit first.
    Image& dimmer = MakeImage("bg", nullptr, {0, 0});
    dimmer.rectTransform().Stretch();
    dimmer.setColor(Color(0, 0, 0, 0.7f));
    Click(ToScreen({0, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(events->objectUnderPointer(), nullptr) << "the pointer was lifted";
    ASSERT_FALSE(events->RaycastAll(ToScreen({0, 0})).empty());
    // Results run from the topmost down, so front is what a press reaches.
    EXPECT_EQ(events->RaycastAll(ToScreen({0, 0})).front().object.Get(), &dimmer.object());
    // A dimmer that is not a raycast target lets the click through.
    dimmer.setRaycastTarget(false);
    Click(ToScreen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, CanvasGroupWithoutRaycastsLetsClicksThrough) {
    RectTransform& popup = MakeRect("Popup", nullptr, {1080, 1920});
    CanvasGroup* group = popup.object().AddComponent<CanvasGroup>();
    // The popup rectangle has no graphic; Panel is what stands in the pointer's way.
    MakeImage("Panel", &popup, {600, 600});
    Click(ToScreen({0, 0}));
    EXPECT_EQ(clicks, 0);
    group->setBlocksRaycasts(false);
    Click(ToScreen({0, 0}));
    EXPECT_EQ(clicks, 1);
    // A nested group that ignores its parents blocks again.
    group->setBlocksRaycasts(false);
    RectTransform& inner = MakeRect("Inner", &popup, {600, 600});
    CanvasGroup* innerGroup = inner.object().AddComponent<CanvasGroup>();
    // The outer group still lets raycasts through, but InnerPanel no longer follows it and takes
    // the press, so the count stays 1.
    innerGroup->setIgnoreParentGroups(true);
    MakeImage("InnerPanel", &inner, {600, 600});
    Click(ToScreen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, NonInteractableGroupDisablesButtonsBelow) {
    button->object().AddComponent<CanvasGroup>()->setInteractable(false);
    Click(ToScreen({0, 0}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, DragThresholdDecidesBetweenClickAndDrag) {
    Recorder* rec = button->object().AddComponent<Recorder>();
    events->setPixelDragThreshold(10);
    // 6 pixels stay below the threshold of 10, so no begin or drag is logged and the release is a
    // click.
    Drag(ToScreen({0, 0}), ToScreen({0, 0}) + Vec2(6, 0));
    EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "potential", "up", "click"}));
    EXPECT_EQ(clicks, 1);
    rec->log.clear();
    // Past the threshold the drag begins; the press object is the drag object, so it is still a click.
    Drag(ToScreen({0, 0}), ToScreen({0, 0}) + Vec2(40, 0));
    // The release and the click are delivered before the end of the drag, so a click handler runs
    // while the drag is not yet ended.
    EXPECT_EQ(rec->log,
              (std::vector<std::string>{"down", "potential", "begin", "drag", "up", "click", "end"}));
}

TEST_F(EventSystemTest, DragGoesToThePressedObjectAfterItLeaves) {
    // A scroll-view-like parent takes the drags; the button inside takes the press.
    RectTransform& list = MakeRect("List", nullptr, {800, 800});
    list.object().AddComponent<Image>();
    Recorder* listRec = list.object().AddComponent<Recorder>();
    // As a child of the list the button still takes the press, so the list's recorder sees no
    // down. It has no drag handler of its own, so the drag goes up to the parent.
    button->transform().SetParent(&list, false);
    Drag(ToScreen({0, 0}), ToScreen({0, 700}), 10);  // ends far outside the list
    // The press began on the button (the nearest down handler), the drag on the list.
    EXPECT_EQ(listRec->log, (std::vector<std::string>{"potential", "begin", "drag", "end"}));
    EXPECT_EQ(clicks, 0) << "a drag by another object cancels the click";
}

TEST_F(EventSystemTest, NestedCanvasWithOverrideSortingNeedsItsOwnRaycaster) {
    // A button that sits under the popup, lifted to its own sorting layer above it.
    Image& popup = MakeImage("Popup", nullptr, {1000, 1000});
    Canvas* lifted = button->object().AddComponent<Canvas>();
    lifted->setOverrideSorting(true);
    lifted->setSortingOrder(100);
    // As last sibling the popup covers the button by hierarchy order, so only the button's own
    // sorting order can lift it above.
    popup.transform().SetAsLastSibling();
    Click(ToScreen({0, 0}));
    EXPECT_EQ(clicks, 0) << "no raycaster on the nested canvas: its graphics take no pointers";
    button->object().AddComponent<GraphicRaycaster>();
    Click(ToScreen({0, 0}));
    EXPECT_EQ(clicks, 1) << "order 100 sits above the popup";
    // At -5 the button's layer falls below the popup, which takes the click again.
    lifted->setSortingOrder(-5);
    Click(ToScreen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, RaycastFiltersAndAlphaThreshold) {
    LeftHalfHole* hole = button->object().AddComponent<LeftHalfHole>();
    // The edge is the button's centre in screen pixels, so 50 units to the left is refused and 50
    // to the right accepted.
    hole->edge = ToScreen({0, 0}).x;
    Click(ToScreen({-50, 0}));
    EXPECT_EQ(clicks, 0);
    Click(ToScreen({50, 0}));
    EXPECT_EQ(clicks, 1);
    // The filter has to go first: it would refuse the left click below by itself and hide what the
    // alpha test does.
    world.DestroyImmediate(hole);

    // Left half transparent, right half opaque.
    auto texture = std::make_shared<PixelTexture>("mask", 4, 1);
    // Pixels 0 and 1 stay transparent. Four texels over 300 units are 75 each, so -100 falls on
    // texel 0 and 100 on texel 3.
    texture->SetPixel(2, 0, {255, 255, 255, 255});
    texture->SetPixel(3, 0, {255, 255, 255, 255});
    Image* image = button->object().GetComponent<Image>();
    image->setSprite(Sprite::Create(texture, Rect(0, 0, 4, 1)));
    image->setAlphaHitTestMinimumThreshold(0.5f);
    Click(ToScreen({-100, 0}));
    EXPECT_EQ(clicks, 1);
    Click(ToScreen({100, 0}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, OnlyAnEnabledEventSystemDispatches) {
    events->setEnabled(false);
    EXPECT_EQ(EventSystem::Current(world), nullptr);
    Click(ToScreen({0, 0}));
    EXPECT_EQ(clicks, 0);
    EventSystem* second = world.CreateObject("Other")->AddComponent<EventSystem>();
    // With the first system disabled, Current finds the new one, and the press and release below
    // are sent to it directly.
    EXPECT_EQ(EventSystem::Current(world), second);
    second->PointerDown(ToScreen({0, 0}));
    second->PointerUp(ToScreen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ColourTintFollowsPressAndInteractable) {
    Graphic* g = button->targetGraphic();
    ASSERT_NE(g, nullptr);
    events->PointerDown(ToScreen({0, 0}));
    // No frame runs between event and check, so the tint must change within the call itself.
    EXPECT_EQ(g->tint(), button->colors().pressedColor);
    events->PointerUp(ToScreen({0, 0}));
    EXPECT_EQ(g->tint(), button->colors().normalColor);
    button->setInteractable(false);
    // Here setInteractable alone has to update the tint, with no pointer event to trigger it.
    EXPECT_EQ(g->tint(), button->colors().disabledColor);
}
