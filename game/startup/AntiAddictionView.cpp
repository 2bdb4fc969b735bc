/*
 * Builds the anti-addiction notice and keeps it fitted into the safe area. CreateHost makes the
 * overlay canvas, puts the layout under it and adds the view. Initialize has to follow, because it
 * finds the texts and buttons that Render and SetBusy work on. Those are held as Refs, so a node
 * that has gone is skipped.
 */
#include "game/startup/AntiAddictionView.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/shell/CustomButton.h"
#include "game/data/GameManager.h"
#include "game/startup/AntiAddictionResources.h"

SceneObject* AntiAddictionView::CreateHost() {
    // Resolved before anything is created, so a throw here leaves no canvas behind.
    const std::shared_ptr<ObjectTemplate> layout = AntiAddictionResources::Resolve();
    World& world = World::Current();
    // Matching the height keeps the notice's proportions on every phone the game supports.
    Canvas* canvas = Canvas::CreateOverlay(world, sHostName, sSortingOrder, Vec2(1090.0f, 1920.0f),
                                           ScreenMatchMode::MatchWidthOrHeight, 1.0f);
    SceneObject* host = &canvas->object();
    host->UseTransform<RectTransform>().Stretch();
    SceneObject* instance = Templates::Instantiate(*layout, &host->transform());
    if (!instance) {
        // The canvas exists by now and has to go before the throw, or it would stay over the game
        // with nothing in it.
        world.DestroyImmediate(host);
        throw InvalidOperation("AntiAddictionResources is missing its prefab reference.");
    }
    instance->setName(sLayoutName);
    instance->AddComponent<AntiAddictionView>();
    // The host is kept rather than the view alone, since the view needs the canvas above it.
    world.KeepAcrossLoads(host);
    return host;
}

void AntiAddictionView::Initialize(std::function<void()> onVerify, std::function<void()> onQuit) {
    InitializeView(0.9f, 0.92f);
    mTitle = At<Text>("PanelBackground/TitleText");
    Text* message = At<Text>("PanelBackground/MessageText");
    message->setAlignment(TextAnchor::UpperLeft);
    message->setHorizontalOverflow(HorizontalWrapMode::Wrap);
    // Best fit picks a size from 28 to 49. A body too long even at 28 runs on below its box
    // instead of being cut off.
    message->setVerticalOverflow(VerticalWrapMode::Overflow);
    message->setResizeTextForBestFit(true);
    message->setResizeTextMinSize(sMessageMinSize);
    message->setResizeTextMaxSize(sMessageMaxSize);
    mMessage = message;
    mConfirm = BindButton("PanelBackground/ActionButtons/ConfirmButton", std::move(onVerify));
    mQuit = BindButton("PanelBackground/ActionButtons/QuitButton", std::move(onQuit));
    At<Text>("PanelBackground/ActionButtons/ConfirmButton/LabelText")
        ->setText(GameManager::GetText("@22003"));
    At<Text>("PanelBackground/ActionButtons/QuitButton/LabelText")->setText(GameManager::GetText("@22010"));
    Fit();
}

void AntiAddictionView::Render(const std::string& heading, const std::string& body, bool showVerify,
                               bool showQuit) {
    if (Text* title = mTitle.Get()) title->setText(heading);
    if (Text* message = mMessage.Get()) message->setText(body);
    if (CustomButton* confirm = mConfirm.Get()) confirm->object().SetActive(showVerify);
    if (CustomButton* quit = mQuit.Get()) quit->object().SetActive(showQuit);
    Fit();
}

// Switches the button components, not their objects, so a busy button stays on screen. Which
// buttons show is up to Render.
void AntiAddictionView::SetBusy(bool busy) {
    if (CustomButton* confirm = mConfirm.Get()) confirm->setEnabled(!busy);
    if (CustomButton* quit = mQuit.Get()) quit->setEnabled(!busy);
}

void AntiAddictionView::Fit() {
    if (!GetComponentInParent<Canvas>(true)) return;
    FitToSafeArea();
}

void AntiAddictionView::LateUpdate(float) {
    // A frame may pass between CreateHost and Initialize, and until then the view is not set up
    // for fitting.
    if (initialized()) Fit();
}
