/*
 * Holds the shared workings of a full-screen legal text: button binding, panel set-up, the
 * scrolling text and closing. InitializeLegal has to come first, since node lookups and the new
 * viewport rely on the frame it sets up and CloseHost on the host it stores. From then on
 * LateUpdate fits the panel into the safe area each frame.
 */
#include "game/startup/LegalTextView.h"

#include <algorithm>
#include <utility>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/app/shell/CustomButton.h"

void LegalTextView::Bind(SceneObject& node, std::function<void()> callback) {
    if (CustomButton* custom = node.GetComponent<CustomButton>()) custom->setEnabled(false);
    Button* button = node.GetComponent<Button>();
    if (!button) button = node.AddComponent<Button>();
    button->setEnabled(true);
    Graphic* graphic = node.GetComponent<Graphic>();
    button->setTargetGraphic(graphic);
    // Taps reach the button through its graphic, so one that ignores raycasts would leave it dead.
    if (graphic) graphic->setRaycastTarget(true);
    // The template's own listeners would act on a tap the view already answers.
    button->onClick.RemoveAll();
    button->onClick.Add(std::move(callback));
}

void LegalTextView::Stretch(RectTransform& rect) {
    rect.Stretch();
    rect.setLocalScale(Vec3::One());
}

void LegalTextView::InitializeLegal(SceneObject* host) {
    mHost = host;
    InitializeView(0.9f, 0.92f);
    RectTransform* panel = frame();
    // With both anchors on the centre the size delta is the panel's full size, so it does not
    // change with the size of its parent.
    panel->setPivot(Vec2(0.5f, 0.5f));
    panel->setAnchorMin(Vec2(0.5f, 0.5f));
    panel->setAnchorMax(Vec2(0.5f, 0.5f));
    panel->setSizeDelta(frameSize());
}

SceneObject* LegalTextView::PanelFind(std::string_view path) const {
    RectTransform* panel = frame();
    Transform* found = panel ? panel->Find(path) : nullptr;
    if (!found) throw InvalidOperation(MissingText(path));
    return &found->object();
}

ScrollRect* LegalTextView::BuildScrollingContent(const std::string& description, std::string_view contentPath,
                                                 std::string_view viewportName) {
    Text* text = At<Text>(contentPath);
    auto* textRect = dynamic_cast<RectTransform*>(&text->transform());
    if (!textRect) throw InvalidOperation(MissingText(contentPath));

    SceneObject* viewportObject = world().CreateObject(std::string(viewportName));
    RectTransform& viewport = viewportObject->UseTransform<RectTransform>();
    viewport.SetParent(frame(), false);
    // The viewport takes over the text's authored rectangle, copied before the text's own anchors
    // and size are changed below.
    viewport.setAnchorMin(textRect->anchorMin());
    viewport.setAnchorMax(textRect->anchorMax());
    viewport.setPivot(textRect->pivot());
    viewport.setAnchoredPosition(textRect->anchoredPosition());
    viewport.setSizeDelta(textRect->sizeDelta());
    // Transparent, but it gives a drag something to hit where there is no text.
    viewportObject->AddComponent<Image>()->setColor(Color(0, 0, 0, 0));
    viewportObject->AddComponent<RectMask>();
    ScrollRect* scroll = viewportObject->AddComponent<ScrollRect>();

    textRect->SetParent(&viewport, false);
    if (!description.empty()) text->setText(description);
    // Best fit would shrink a long text into its box instead of letting it grow taller and scroll.
    text->setResizeTextForBestFit(false);
    text->setAlignment(TextAnchor::UpperLeft);
    text->setHorizontalOverflow(HorizontalWrapMode::Wrap);
    text->setVerticalOverflow(VerticalWrapMode::Overflow);
    text->setRaycastTarget(true);  // a drag on the text scrolls it

    // The width first: the preferred height of wrapped text depends on it.
    const float viewportHeight = viewport.rect().height;
    // Anchors and pivot on the top edge make the text start at its first line and grow downwards.
    textRect->setAnchorMin(Vec2(0.0f, 1.0f));
    textRect->setAnchorMax(Vec2(1.0f, 1.0f));
    textRect->setPivot(Vec2(0.5f, 1.0f));
    textRect->setAnchoredPosition(Vec2::Zero());
    // Across the full anchor width, -20 leaves 10 units free on either side.
    textRect->setSizeDelta(Vec2(-sTextMargin, viewportHeight));
    // At least as tall as the viewport: in one of 800, a text of 500 gives 530 and so 800, while
    // one of 1500 gives 1530 and scrolls.
    const float height = std::max(viewportHeight, text->preferredHeight() + sTextPadding);
    textRect->setSizeDelta(Vec2(-sTextMargin, height));

    scroll->setViewport(&viewport);
    scroll->setContent(textRect);
    scroll->setHorizontal(false);
    scroll->setVertical(true);
    scroll->setMovementType(MovementType::Clamped);
    scroll->setScrollSensitivity(sScrollSensitivity);
    return scroll;
}

void LegalTextView::Fit() {
    if (!GetComponentInParent<Canvas>(true)) return;
    FitToSafeArea();
}

void LegalTextView::LateUpdate(float) {
    if (initialized()) Fit();
}

void LegalTextView::CloseHost() {
    // Does nothing once the host is gone.
    if (SceneObject* host = mHost.Get()) world().Destroy(host);
}
