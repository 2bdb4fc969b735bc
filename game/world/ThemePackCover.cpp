/*
 * Keeps the player behind a full-screen cover until a resource check passes. EnsureWeapons repeats
 * the check and hands each error to WaitForRetry, which puts up the cover, shows the message and
 * waits frame by frame for the button to set the shared tap flag. Show builds the canvas and keeps
 * its root, label and button in statics, through which SetProgress, Hide and the waiting routine
 * reach it. The loading flags choose SetProgress's wording, so they must be set before it is
 * called.
 */
#include "game/world/ThemePackCover.h"

#include <algorithm>

#include "engine/core/HostStatics.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Maths.h"
#include "engine/text/TextService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/GameShell.h"
#include "game/world/ThemePacks.h"

namespace {

constexpr int sSortingOrder = 32767;  // above every other canvas

// The built-in font of the original layout, else the common one; neither may be registered,
// and then the default (CJK) face draws the texts.
std::string CoverFont(World& world) {
    const TextService& fonts = world.Service<TextService>();
    return fonts.FindFont("LegacyRuntime.ttf") ? "LegacyRuntime.ttf" : "Arial.ttf";
}

RectTransform& Child(World& world, const char* name, Transform& parent) {
    SceneObject* object = world.CreateObject(name);
    RectTransform& rect = object->UseTransform<RectTransform>();
    rect.SetParent(&parent, false);
    return rect;
}

// With zero offsets the rectangle is exactly the given fraction of its parent: 0.3 to 0.7 of a
// 1080 wide canvas is 432 units.
void Anchor(RectTransform& rect, Vec2 min, Vec2 max) {
    rect.setAnchorMin(min);
    rect.setAnchorMax(max);
    rect.setOffsetMin(Vec2::Zero());
    rect.setOffsetMax(Vec2::Zero());
}

Text& AddText(SceneObject& object, int size, Color color, const std::string& font) {
    Text& text = *object.AddComponent<Text>();
    text.setFontSize(size);
    text.setAlignment(TextAnchor::MiddleCenter);
    text.setColor(color);
    text.setFontName(font);
    return text;
}

}  // namespace

const bool ThemePackCover::sResetRegistered = HostStatics::Add([] {
    sRoot = nullptr;
    sLabel = nullptr;
    sRetry = nullptr;
    sRetryClicked = false;
    sLoadingBoss = false;
    sLoadingMotor = false;
});

// Without a shell the language falls back to "chinese", so the answer is true.
bool ThemePackCover::Chinese() {
    GameShell* shell = GameShell::Current();
    return (shell ? shell->forcedLanguage() : std::string("chinese")) == "chinese";
}

Routine ThemePackCover::EnsureWeapons(std::vector<std::shared_ptr<WeaponTemplate>> weapons, bool preview,
                                      bool hideWhenDone) {
    (void)sResetRegistered;
    for (;;) {
        // A fresh result for each pass, so an earlier error cannot be taken for this pass's
        // outcome.
        auto result = std::make_shared<ThemePacks::LoadResult>();
        // Every pass asks the store again: a file put back between taps is found.
        Routine check = ThemePacks::EnsureWeapons(weapons, preview, result);
        co_await std::move(check);
        if (result->error.empty()) break;
        Routine retry = WaitForRetry(result->error);
        co_await std::move(retry);
    }
    // WaitForRetry has already hidden its own cover; this removes one that was up before the
    // check, for example from a progress display.
    if (hideWhenDone) Hide();
}

// The hide flag is ignored here and in EnsureVehicle: a cover already up stays up.
Routine ThemePackCover::EnsureMotorcycle(std::string, bool) {
    co_return;
}

Routine ThemePackCover::EnsureVehicle(std::shared_ptr<MotorcycleTemplate>, bool) {
    co_return;
}

Routine ThemePackCover::WaitForRetry(std::string error) {
    Show();
    // Cleared after Show because Show returns early when a cover is already up, and a tap left
    // from before would end the wait at once.
    sRetryClicked = false;
    if (Text* label = sLabel.Get()) {
        if (error.empty()) error = Chinese() ? "路面下载失败" : "Road download failed";
        label->setText(std::move(error));
    }
    // Activated last, since building the cover ends with the button switched off.
    if (SceneObject* retry = sRetry.Get()) retry->SetActive(true);
    while (!sRetryClicked)
        co_await NextFrame();
    Hide();
}

void ThemePackCover::Show() {
    (void)sResetRegistered;
    if (sRoot) return;
    sRetryClicked = false;
    World& world = World::Current();
    const std::string font = CoverFont(world);
    Canvas* canvas = Canvas::CreateOverlay(world, "ThemePackCover", sSortingOrder, Vec2(1080, 1920),
                                           ScreenMatchMode::MatchWidthOrHeight);
    Transform& root = canvas->transform();

    RectTransform& plate = Child(world, "Plate", root);
    plate.object().AddComponent<Image>()->setColor(Color(0.04f, 0.05f, 0.07f, 1));
    Stretch(plate);

    RectTransform& labelRect = Child(world, "Label", root);
    Anchor(labelRect, Vec2(0.08f, 0.42f), Vec2(0.92f, 0.62f));
    // Errors can carry a long resource path, so the text wraps and may run past the box's height
    // instead of being cut.
    Text& label = AddText(labelRect.object(), 42, Color(1, 1, 1, 1), font);
    label.setHorizontalOverflow(HorizontalWrapMode::Wrap);
    label.setVerticalOverflow(VerticalWrapMode::Overflow);

    RectTransform& retryRect = Child(world, "Retry", root);
    Anchor(retryRect, Vec2(0.3f, 0.32f), Vec2(0.7f, 0.4f));
    Image* retryImage = retryRect.object().AddComponent<Image>();
    retryImage->setColor(Color(0.95f, 0.95f, 0.95f, 1));
    Button* button = retryRect.object().AddComponent<Button>();
    button->setTargetGraphic(retryImage);
    // The click only sets the flag; WaitForRetry sees it on a later pass of its loop and does the
    // hiding.
    button->onClick.Add([] { OnRetry(); });

    // Parented to the button, so it appears and disappears with it.
    RectTransform& retryLabel = Child(world, "RetryLabel", retryRect);
    AddText(retryLabel.object(), 40, Color(0.08f, 0.08f, 0.08f, 1), font)
        .setText(Chinese() ? "重试" : "Retry");
    Stretch(retryLabel);

    // Stored before SetProgress, which does nothing while sLabel is empty.
    sRoot = &canvas->object();
    sLabel = &label;
    sRetry = &retryRect.object();
    SetProgress(0);
    retryRect.object().SetActive(false);
}

void ThemePackCover::Hide() {
    if (!sRoot) return;
    World::Current().Destroy(sRoot.Get());
    // The references are dropped at once, so a Show later in the same frame builds a new cover
    // instead of finding the outgoing one.
    sRoot = nullptr;
    sLabel = nullptr;
    sRetry = nullptr;
    // The flags go back to the road wording; a caller must set them again after each Hide.
    sLoadingBoss = false;
    sLoadingMotor = false;
}

void ThemePackCover::SetProgress(float p) {
    Text* label = sLabel.Get();
    if (!label) return;
    // 0.125 gives 12.5 and shows 12%, 0.375 gives 37.5 and shows 38%, and 1.3 is held at 100%.
    const int percent = std::clamp(Maths::RoundToInt(p * 100), 0, 100);  // halves to even
    const bool chinese = Chinese();
    // Motorcycle wins when both flags are set.
    const char* line = sLoadingMotor  ? (chinese ? "正在加载车辆 " : "Loading motorcycle ")
                       : sLoadingBoss ? (chinese ? "正在加载 " : "Loading ")
                                      : (chinese ? "正在加载路面 " : "Loading road ");
    label->setText(line + std::to_string(percent) + "%");
    // Progress means a load is running, so any retry button is switched off.
    if (SceneObject* retry = sRetry.Get()) retry->SetActive(false);
}

void ThemePackCover::Stretch(RectTransform& rect) {
    Anchor(rect, Vec2(0, 0), Vec2(1, 1));
}

std::string ThemePackCover::LabelText() {
    const Text* label = sLabel.Get();
    return label ? label->text() : std::string();
}
