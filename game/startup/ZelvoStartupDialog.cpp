/*
 * Builds the retry-or-quit dialog under an overlay canvas of its own and shows or hides it by
 * switching that canvas on and off. Create instantiates the template and runs Initialize, which
 * finds the nodes, styles the texts and binds both buttons; only after that is the canvas hidden
 * and kept across loads. Show fills in the texts, activates the canvas, forces a layout and calls
 * Fit. Update then repeats Fit each frame, and Fit does new work only when the safe area or the
 * dialog's own rect has changed.
 */
#include "game/startup/ZelvoStartupDialog.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/app/kit/RectPlacement.h"
#include "game/startup/AntiAddictionResources.h"

namespace {
constexpr float sDimmerAlpha = 0.65f;
// A safe area of 1000 by 1800 canvas units gives the panel 900 by 1656 to fit into.
constexpr float sFitWidth = 0.9f;    // share of the safe area's width
constexpr float sFitHeight = 0.92f;  // share of its height
}  // namespace

ZelvoStartupDialog* ZelvoStartupDialog::Create(std::function<void()> onRetry, std::function<void()> onQuit) {
    // Resolved before the canvas is created, so a throw here leaves nothing to clean up.
    const std::shared_ptr<ObjectTemplate> layout = AntiAddictionResources::Resolve();
    World& world = World::Current();
    // Expand keeps the whole reference area on screen whatever the aspect.
    SceneObject* canvasObject = &Canvas::CreateOverlay(world, "ZelvoStartupDialogCanvas", sSortingOrder,
                                                       Vec2(1090.0f, 1920.0f), ScreenMatchMode::Expand)
                                     ->object();

    SceneObject* instance = Templates::Instantiate(*layout, &canvasObject->transform());
    if (!instance) {
        // The canvas is already in the world by now, so it has to go before the throw.
        world.DestroyImmediate(canvasObject);
        throw InvalidOperation("AntiAddictionResources is missing its prefab reference.");
    }
    instance->setName("ZelvoStartupDialog");
    auto* dialog = instance->AddComponent<ZelvoStartupDialog>();
    // Show, Hide, Close and visible() all act on the canvas, not on the dialog's own object;
    // without this link they do nothing.
    dialog->mCanvasObject = canvasObject;
    try {
        dialog->Initialize(std::move(onRetry), std::move(onQuit));
    } catch (...) {
        // No half-built dialog is left behind; the next error tries again.
        world.DestroyImmediate(canvasObject);
        throw;
    }
    // Initialize measured the panel while the canvas was still active; from here the dialog stays
    // hidden until Show.
    canvasObject->SetActive(false);
    world.KeepAcrossLoads(canvasObject);
    return dialog;
}

void ZelvoStartupDialog::Initialize(std::function<void()> onRetry, std::function<void()> onQuit) {
    auto& rect = object().UseTransform<RectTransform>();
    rect.Stretch();
    rect.setLocalScale(Vec3(1.0f));

    // Touches are switched off for all graphics, inactive ones included, then back on for the
    // dimmer, the panel and the button targets. This must come first: run later, it would leave
    // the buttons deaf.
    for (Graphic* graphic : object().GetComponentsInChildren<Graphic>(true))
        graphic->setRaycastTarget(false);
    // The dimmer takes every touch, so nothing behind the dialog can be touched.
    Image* dimmer = GetComponent<Image>();
    if (!dimmer) dimmer = object().AddComponent<Image>();
    dimmer->setColor(Color(0.0f, 0.0f, 0.0f, sDimmerAlpha));
    dimmer->setRaycastTarget(true);

    RectTransform* frame = At<RectTransform>("PanelBackground");
    mFrame = frame;
    // Read before the first Fit, so each later fit starts from the authored size and not from an
    // earlier result.
    mFrameSize = frame->rect().Size();
    At<Image>("PanelBackground")->setRaycastTarget(true);

    Text* title = At<Text>("PanelBackground/TitleText");
    title->setResizeTextForBestFit(true);
    title->setResizeTextMinSize(40);
    title->setResizeTextMaxSize(62);
    mTitle = title;

    Text* message = At<Text>("PanelBackground/MessageText");
    // The message wraps at the box width and picks a size from 36 to 49; what still does not fit
    // at 36 is cut off.
    message->setHorizontalOverflow(HorizontalWrapMode::Wrap);
    message->setVerticalOverflow(VerticalWrapMode::Truncate);
    message->setResizeTextForBestFit(true);
    message->setResizeTextMinSize(36);
    message->setResizeTextMaxSize(49);
    mMessage = message;

    // Only the retry button is remembered, because Show hides it when a retry is not allowed. Quit
    // is always offered.
    mRetryButton = BindButton("PanelBackground/ActionButtons/ConfirmButton", "重试", std::move(onRetry));
    BindButton("PanelBackground/ActionButtons/QuitButton", "退出游戏", std::move(onQuit));
}

Button* ZelvoStartupDialog::BindButton(const std::string& path, const std::string& label,
                                       std::function<void()> callback) {
    Button* button = At<Button>(path);
    // A button without a target graphic falls back to the graphic on its own node. One of them
    // must take raycasts again, since Initialize switched them all off.
    Graphic* target = button->targetGraphic();
    if (!target) target = button->object().GetComponent<Graphic>();
    if (target) target->setRaycastTarget(true);
    // The template's own listeners are dropped: only ours runs.
    button->onClick.RemoveAll();
    // An empty callback is not added, as calling an empty std::function throws.
    if (callback) button->onClick.Add(std::move(callback));
    At<Text>(path + "/LabelText")->setText(label);
    return button;
}

Text* ZelvoStartupDialog::title() const {
    return mTitle.Get();
}

Text* ZelvoStartupDialog::message() const {
    return mMessage.Get();
}

Button* ZelvoStartupDialog::retryButton() const {
    return mRetryButton.Get();
}

RectTransform* ZelvoStartupDialog::frame() const {
    return mFrame.Get();
}

bool ZelvoStartupDialog::visible() const {
    const SceneObject* canvas = mCanvasObject.Get();
    return canvas && canvas->activeSelf();
}

void ZelvoStartupDialog::Show(const std::string& heading, const std::string& body, bool allowRetry) {
    if (Text* t = mTitle.Get()) t->setText(heading);
    if (Text* m = mMessage.Get()) m->setText(body);
    if (Button* retry = mRetryButton.Get()) retry->object().SetActive(allowRetry);
    SceneObject* canvas = mCanvasObject.Get();
    if (!canvas) return;
    canvas->SetActive(true);
    // The canvas may just have been switched on, so its layout is brought up to date before Fit
    // reads the rects. The panel is then in place from the first visible frame.
    Canvas::ForceUpdateCanvases(world());
    Fit();
}

void ZelvoStartupDialog::Hide() {
    if (SceneObject* canvas = mCanvasObject.Get()) canvas->SetActive(false);
}

void ZelvoStartupDialog::Close() {
    SceneObject* canvas = mCanvasObject.Get();
    if (!canvas) return;
    // Takes the dialog off the screen at once, whenever the destruction itself is carried out.
    canvas->SetActive(false);
    world().Destroy(canvas);
}

void ZelvoStartupDialog::Update(float) {
    // Only runs while the canvas is active, which is exactly while the dialog shows.
    Fit();
}

void ZelvoStartupDialog::Fit() {
    RectTransform* frame = mFrame.Get();
    auto* own = dynamic_cast<RectTransform*>(&transform());
    // Without a positive authored size there is nothing to scale from.
    if (!frame || !own || mFrameSize.x <= 0.0f || mFrameSize.y <= 0.0f) return;

    const Rect safe = world().Service<Screen>().safeArea();
    const std::pair<Rect, Rect> fitFor(safe, own->rect());
    if (mFittedFor == fitFor) return;
    Vec2 low;
    Vec2 high;
    // Turns two opposite corners of the safe area from screen points into the dialog's local
    // units. A failure returns before mFittedFor is set, so the next Update tries again.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*own, Vec2(safe.x, safe.y), std::nullopt,
                                                                  low) ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(*own, Vec2(safe.xMax(), safe.yMax()),
                                                                  std::nullopt, high))
        return;
    const Rect area = own->rect();
    // Keeps the corners inside the dialog's own rect. With a rect from -545 to 545, a low.x of
    // -600 becomes -545.
    low.x = std::clamp(low.x, area.x, area.xMax());
    low.y = std::clamp(low.y, area.y, area.yMax());
    high.x = std::clamp(high.x, area.x, area.xMax());
    high.y = std::clamp(high.y, area.y, area.yMax());
    if (high.x - low.x <= 0.0f || high.y - low.y <= 0.0f) return;
    // No upper bound: a small panel is enlarged to fill the safe area.
    RectPlacement::FitCentred(*frame, mFrameSize, area, low, high, Vec2(sFitWidth, sFitHeight));
    // Recorded only after a fit was really made; the early returns above leave it alone so that
    // they are retried.
    mFittedFor = fitFor;
}
