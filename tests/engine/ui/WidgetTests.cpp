/*
 * Feeds pointer and text events to widgets on the shared canvas and checks their values, callbacks
 * and the graphics that show them. The usual order is to build the widget, hook its callback, call
 * Layout and then click or drag at points given in canvas units. Several tests also set values
 * from code, to see that the same limits hold there. The last two cover the screen's safe area,
 * and sprites with their atlas.
 */
#include "UiFixture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using WidgetTest = UiFixture;

TEST_F(WidgetTest, InputFieldTakesFilteredTextWhileFocused) {
    Image& box = MakeImage("Code", nullptr, {400, 80}, {0, 300});
    InputField* field = box.object().AddComponent<InputField>();
    Text* label = MakeRect("Text", &box.transform(), {400, 80}).object().AddComponent<Text>();
    field->setTextComponent(label);
    field->setCharacterLimit(6);
    std::vector<std::string> changes;
    std::string ended;
    field->onValueChanged.Add([&](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.Add([&](const std::string& s) { ended = s; });
    MakeImage("Elsewhere", nullptr, {100, 100}, {0, -300});
    Layout();

    events->TextInput("ignored");
    EXPECT_EQ(field->text(), "") << "not focused yet";
    Click(ToScreen({0, 300}));
    EXPECT_TRUE(field->isFocused());
    // The literal is split because a hex escape runs on through any hex digit, and c, d and e
    // would be read as part of \xAD. The limit counts characters, not bytes: A, B, one three-byte
    // character, c, d and e make six, so f and g are dropped.
    events->TextInput("AB\xE4\xB8\xAD"
                      "cdefg");  // three letters of CJK and Latin, then past the limit
    EXPECT_EQ(field->text(), "AB\xE4\xB8\xAD"
                             "cde");
    EXPECT_EQ(label->text(), field->text());
    events->Backspace();
    EXPECT_EQ(field->text(), "AB\xE4\xB8\xAD"
                             "cd");
    // One call for the typed string as a whole and one for the backspace.
    EXPECT_EQ(changes.size(), 2u);
    // Pressing elsewhere ends the edit.
    Click(ToScreen({0, -300}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, field->text());

    struct Case {
        InputContentType type;
        const char* typed;
        const char* kept;
    };
    // The limit of six set above still holds: the last case loses its line break and is then cut
    // to linefe. A minus is kept only in front, and just the first point or @ stays.
    const Case cases[] = {
        {InputContentType::IntegerNumber, "-12-3a", "-123"},
        {InputContentType::DecimalNumber, "1.2.3", "1.23"},
        {InputContentType::Alphanumeric, "a-b c1", "abc1"},
        {InputContentType::EmailAddress, "a@b@c.d", "a@bc.d"},
        {InputContentType::Standard, "line\nfeed", "linefe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field->setContentType(c.type);
        field->setText(c.typed);
        EXPECT_EQ(field->text(), c.kept);
    }
    field->setContentType(InputContentType::Pin);
    field->setText("1234");
    EXPECT_EQ(label->text(), "****");
}

TEST_F(WidgetTest, SliderFollowsPressAndDrag) {
    RectTransform& track = MakeRect("Slider", nullptr, {400, 40});
    track.object().AddComponent<Image>();
    Slider* slider = track.object().AddComponent<Slider>();
    RectTransform& fillArea = MakeRect("FillArea", &track, {0, 0});
    fillArea.Stretch();
    RectTransform& fill = MakeRect("Fill", &fillArea, {0, 0});
    // Zero size delta, so the fill adds nothing of its own to the width the slider gives it.
    fill.setSizeDelta(Vec2::Zero());
    slider->setFillRect(&fill);
    slider->setMinValue(0);
    slider->setMaxValue(10);
    slider->setWholeNumbers(true);
    float reported = -1;
    slider->onValueChanged.Add([&](float v) { reported = v; });
    Layout();
    // The track spans x -200 to 200, so -100 is 100 / 400 of the way and stands for 2.5.
    events->PointerDown(ToScreen({-100, 0}));  // a quarter along
    EXPECT_EQ(slider->value(), 3.0f) << "2.5 rounds to a whole number";
    events->PointerMove(ToScreen({200, 0}));
    events->PointerUp(ToScreen({200, 0}));
    EXPECT_EQ(slider->value(), 10.0f);
    EXPECT_EQ(reported, 10.0f);
    EXPECT_NEAR(fill.rect().width, 400.0f, 1e-3f);
    // No Layout() follows: the fill must be at 5 / 10 of 400 at once.
    slider->setValue(5);
    EXPECT_NEAR(fill.rect().width, 200.0f, 1e-3f);
}

TEST_F(WidgetTest, ToggleFlipsOnClickAndShowsItsCheck) {
    Image& box = MakeImage("Toggle", nullptr, {80, 80});
    Toggle* toggle = box.object().AddComponent<Toggle>();
    Image& check = MakeImage("Check", &box.transform(), {60, 60});
    // The check lies over the centre of the box, where the clicks land, and must not take the
    // press in the toggle's place.
    check.setRaycastTarget(false);
    toggle->setGraphic(&check);
    std::vector<bool> seen;
    toggle->onValueChanged.Add([&](bool on) { seen.push_back(on); });
    Layout();
    // A new toggle starts on, so the first click turns it off.
    Click(ToScreen({0, 0}));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check.enabled());
    Click(ToScreen({0, 0}));
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(check.enabled());
}

TEST_F(WidgetTest, SliderStepsSnapFromMinWhetherPressedOrSet) {
    RectTransform& track = MakeRect("Slider", nullptr, {400, 40});
    track.object().AddComponent<Image>();
    Slider* slider = track.object().AddComponent<Slider>();
    RectTransform& handleArea = MakeRect("HandleArea", &track, {0, 0});
    handleArea.Stretch();
    slider->setHandleRect(&MakeRect("Handle", &handleArea, {20, 40}));
    slider->setMinValue(1);
    slider->setMaxValue(2);
    slider->setStep(0.3f);  // 1, 1.3, 1.6, 1.9: the end is no step
    Layout();
    // Steps count from the minimum: (1.25 - 1) / 0.3 is about 0.83, which rounds to one step, 1.3.
    // Counted from zero, the nearest step would be 1.2.
    events->PointerDown(ToScreen({-100, 0}));  // a quarter along: 1.25
    EXPECT_FLOAT_EQ(slider->value(), 1.3f);
    events->PointerMove(ToScreen({200, 0}));
    events->PointerUp(ToScreen({200, 0}));
    EXPECT_FLOAT_EQ(slider->value(), 1.9f) << "the last step, not the end";
    struct Case {
        float set, expected;
    };
    // 1.45 is halfway between 1.3 and 1.6, so 1.44 and 1.46 part there; -5 is held to the minimum
    // and 1.99 falls back to the last step.
    for (const Case c : {Case{1.44f, 1.3f}, Case{1.46f, 1.6f}, Case{-5.0f, 1.0f}, Case{1.99f, 1.9f}}) {
        slider->setValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.set;
    }
    slider->setStep(0.0f);
    slider->setValue(1.44f);
    EXPECT_FLOAT_EQ(slider->value(), 1.44f) << "no step: smooth";
}

TEST_F(WidgetTest, ToggleGroupKeepsOneChoice) {
    ToggleGroup* group = MakeRect("Tabs", nullptr, {0, 0}).object().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        Image& box =
            MakeImage(("Tab" + std::to_string(i)).c_str(), nullptr, {80, 80}, {float(i) * 200 - 200, 0});
        Toggle* toggle = box.object().AddComponent<Toggle>();
        // Set before the toggle joins the group and before its callback is added, so toggles 0 and
        // 1 join switched off and nothing is recorded yet.
        toggle->SetIsOnWithoutNotify(i == 2);
        toggle->setGroup(group);
        toggle->onValueChanged.Add(
            [&seen, i](bool on) { seen.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(toggle);
    }
    Layout();
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[2]});

    Click(ToScreen({-200, 0}));
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[0]});
    EXPECT_EQ(seen, (std::vector<std::string>{"2-", "0+"})) << "the old choice goes off first";
    // A second click would switch the toggle off, which the group refuses while switching off is
    // not allowed; setIsOn meets the same rule below.
    Click(ToScreen({-200, 0}));
    EXPECT_TRUE(toggles[0]->isOn()) << "the choice stays made";
    toggles[0]->setIsOn(false);
    EXPECT_TRUE(toggles[0]->isOn());

    group->setAllowSwitchOff(true);
    Click(ToScreen({-200, 0}));
    EXPECT_FALSE(group->AnyTogglesOn());
    group->setAllowSwitchOff(false);
    group->EnsureValidState();
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[0]}) << "none on: the first is chosen";

    // A toggle that leaves the group is its own again; one destroyed is forgotten.
    toggles[1]->setGroup(nullptr);
    // Outside the group, switching on no longer turns toggle 0 off.
    toggles[1]->setIsOn(true);
    EXPECT_TRUE(toggles[0]->isOn());
    // Destroyed while it is the active choice; its pointer in toggles must not be used from here
    // on.
    world.DestroyImmediate(&toggles[0]->object());
    toggles[2]->setIsOn(true);
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[2]});
    // Clears the choice even though switching off is not allowed at this point.
    group->SetAllTogglesOff();
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetTest, SafeAreaIsTheWholeScreenUnlessInset) {
    ::Screen& screen = world.Service<::Screen>();
    EXPECT_EQ(screen.safeArea(), Rect(0, 0, 1080, 1920));
    EXPECT_EQ(screen.orientation(), ScreenOrientation::Portrait);
    // The second inset is the bottom one and the fourth the top: y starts at 60 and the height is
    // 1920 - 60 - 120 = 1740.
    screen.SetSafeAreaInsets(0, 60, 0, 120);  // a notch on top, a home bar below
    EXPECT_EQ(screen.safeArea(), Rect(0, 60, 1080, 1740));
    screen.SetSize(1920, 1080);
    EXPECT_EQ(screen.orientation(), ScreenOrientation::Landscape);
}

TEST_F(WidgetTest, RunTimeSpriteFromPixelsAndAtlasLookup) {
    auto texture = std::make_shared<PixelTexture>("mask", 8, 4);
    // The far corner is coloured because a read at (99, 99) clamps to it.
    texture->SetPixel(7, 3, {255, 0, 0, 255});
    texture->Apply();
    auto sprite = Sprite::Create(texture, Rect(0, 0, 8, 4), {0.5f, 0.5f}, 100.0f);
    EXPECT_EQ(sprite->uvRect(), Rect(0, 0, 1, 1));
    EXPECT_EQ(texture->GetPixel(7, 3).r, 255);
    EXPECT_EQ(texture->GetPixel(99, 99).r, 255) << "reads clamp to the edge";
    EXPECT_EQ(texture->version(), 1u);

    Image& img = MakeImage("Icon", nullptr, {10, 10});
    img.setSprite(sprite);
    img.SetNativeSize();
    EXPECT_EQ(img.rectTransform().rect().Size(), Vec2(8, 4));
    sprite->pixelsPerUnit = 50;  // twice the reference density draws twice as large
    // The image shares the sprite, so the new density counts: 8 × 100 / 50 = 16 and 4 × 100 / 50 =
    // 8.
    img.SetNativeSize();
    EXPECT_EQ(img.rectTransform().rect().Size(), Vec2(16, 8));

    SpriteAtlas atlas("game");
    auto coin = std::make_shared<Sprite>();
    coin->name = "game_coin";
    atlas.Add(coin);
    EXPECT_EQ(atlas.GetSprite("game_coin"), coin);
    EXPECT_EQ(atlas.GetSprite("missing"), nullptr);
}
