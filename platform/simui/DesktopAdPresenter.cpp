/*
 * Builds the interface nodes for the simulated ads and repaints them from each state that
 * DesktopScreen presents. OnCreate makes the surface root and the hidden full-screen view,
 * OnEnable registers this component as presenter, which brings an immediate Present, and OnDisable
 * unregisters it. Present derives visibility, texts and anchors from the state it is given, so
 * repeating it with the same state gives the same picture. Clicks go to DesktopScreen, which
 * decides whether they apply, and any resulting change comes back as another Present.
 */
#include "platform/simui/DesktopAdPresenter.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TextFormat.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "platform/sim/DesktopScreen.h"

namespace {
constexpr Color sBackdropColor{0.06f, 0.06f, 0.08f, 1.0f};
constexpr Color sSurfaceColor{0.82f, 0.82f, 0.78f, 1.0f};
constexpr Color sFinishColor{0.22f, 0.62f, 0.32f, 1.0f};
constexpr Color sCloseColor{0.35f, 0.35f, 0.38f, 1.0f};
constexpr Color sLightText{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color sDarkText{0.15f, 0.15f, 0.15f, 1.0f};

RectTransform& MakeNode(World& world, const char* name, Transform& parent) {
    return world.CreateObject(name, &parent)->UseTransform<RectTransform>();
}

/// A rect anchored at `anchor` (normalised in the parent), pivot there too, `size` canvas units.
RectTransform& MakeAnchored(World& world, const char* name, Transform& parent, Vec2 anchor, Vec2 size,
                            Vec2 offset = {}) {
    RectTransform& rt = MakeNode(world, name, parent);
    rt.setAnchorMin(anchor);
    rt.setAnchorMax(anchor);
    // With the pivot on the anchor, the box is placed around that point in the same proportion. At
    // {1, 1} it lies wholly to the left of and below the parent's top-right corner, and at {0.5,
    // 0.2} a box 150 high has 30 units below the anchor point and 120 above it.
    rt.setPivot(anchor);
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(offset);
    return rt;
}

Text& MakeLabel(World& world, Transform& parent, const char* text, int fontSize, Color color) {
    RectTransform& rt = MakeNode(world, "Label", parent);
    rt.Stretch();
    Text& label = *rt.object().AddComponent<Text>();
    label.setText(text);
    label.setFontSize(fontSize);
    label.setAlignment(TextAnchor::MiddleCenter);
    label.setColor(color);
    // The button under it takes the press.
    label.setRaycastTarget(false);
    return label;
}

// Image and button go on `rt` itself and the caption becomes a stretched child, so the caption
// follows whatever size the caller gave the rect.
Button& MakeButton(World& world, RectTransform& rt, const char* text, Color color) {
    Image& image = *rt.object().AddComponent<Image>();
    image.setColor(color);
    Button& button = *rt.object().AddComponent<Button>();
    button.setTargetGraphic(&image);
    MakeLabel(world, rt, text, 48, sLightText);
    return button;
}
}  // namespace

void DesktopAdPresenter::OnCreate() {
    World& w = world();
    RectTransform& surfaces = MakeNode(w, "Surfaces", transform());
    surfaces.Stretch();
    mSurfaceRoot = &surfaces.object();
    // Built after the surfaces so that it draws over them, as a full-screen ad covers banners.
    BuildFullscreen();
}

void DesktopAdPresenter::BuildFullscreen() {
    World& w = world();
    RectTransform& root = MakeNode(w, "Fullscreen", transform());
    root.Stretch();
    mFullscreen = &root.object();
    // The backdrop is the ad's body: tapping it is a click on the ad, and it keeps
    // touches off the game underneath.
    Image& backdrop = *root.object().AddComponent<Image>();
    backdrop.setColor(sBackdropColor);
    Button& body = *root.object().AddComponent<Button>();
    // No transition, so the backdrop keeps its colour when the pointer is over it or presses it.
    body.setTransition(SelectionTransition::None);
    body.onClick.Add([this] { Press(PlaceholderButton::Body); });

    RectTransform& title = MakeNode(w, "Title", root);
    // A full-width band from 62 to 78 percent of the height. With a zero size delta the rect is
    // exactly its anchors, so it scales with the canvas; the status band below works the same way.
    title.setAnchorMin({0.0f, 0.62f});
    title.setAnchorMax({1.0f, 0.78f});
    title.setSizeDelta({0.0f, 0.0f});
    MakeLabel(w, title, "广告", 120, sLightText);

    RectTransform& status = MakeNode(w, "Status", root);
    status.setAnchorMin({0.0f, 0.45f});
    status.setAnchorMax({1.0f, 0.58f});
    status.setSizeDelta({0.0f, 0.0f});
    mStatus = &MakeLabel(w, status, "", 56, sLightText);

    Button& finish = MakeButton(w, MakeAnchored(w, "Finish", root, {0.5f, 0.2f}, {520.0f, 150.0f}),
                                "领取奖励", sFinishColor);
    finish.onClick.Add([this] { Press(PlaceholderButton::Finish); });
    mFinish = &finish;

    // Close buttons sit in the top-right corner, 40 units in from both edges.
    Button& closeEarly =
        MakeButton(w, MakeAnchored(w, "CloseEarly", root, {1.0f, 1.0f}, {280.0f, 110.0f}, {-40.0f, -40.0f}),
                   "提前关闭", sCloseColor);
    closeEarly.onClick.Add([this] { Press(PlaceholderButton::CloseEarly); });
    mCloseEarly = &closeEarly.object();

    // Shares its corner with the early-close button. ShowFullscreen activates one of the two
    // according to the kind of ad, so they do not overlap on screen.
    Button& close =
        MakeButton(w, MakeAnchored(w, "Close", root, {1.0f, 1.0f}, {200.0f, 110.0f}, {-40.0f, -40.0f}),
                   "关闭", sCloseColor);
    close.onClick.Add([this] { Press(PlaceholderButton::Close); });
    mClose = &close.object();

    // Hidden until a state with a full-screen placeholder arrives. Only the root is switched off
    // here; the per-kind buttons are set each time the view is shown.
    root.object().SetActive(false);
}

void DesktopAdPresenter::OnEnable() {
    // Presents the current state at once, so an ad already up is drawn.
    world().Service<DesktopScreen>().SetPresenter(this);
}

void DesktopAdPresenter::OnDisable() {
    // The screen may already be gone when the world tears down.
    if (DesktopScreen* screen = world().FindService<DesktopScreen>()) screen->SetPresenter(nullptr);
}

void DesktopAdPresenter::Present(const SimulationScreenState& state) {
    ShowSurfaces(state.surfaces);
    // The two parts are guarded separately, so a missing full-screen root still lets the banner
    // and native rectangles update.
    if (!mFullscreen) return;
    if (state.fullscreen)
        ShowFullscreen(*state.fullscreen);
    else
        mFullscreen->SetActive(false);
}

void DesktopAdPresenter::ShowFullscreen(const FullscreenPlaceholder& view) {
    const bool rewarded = view.kind == PlaceholderKind::Rewarded;
    mFullscreen->SetActive(true);
    // The countdown is rounded up: 2.1 seconds left reads as 3, and the last fraction of a second
    // as 1, so the text does not show 0 before it switches to the reward message.
    if (mStatus) {
        if (!rewarded)
            mStatus->setText("插屏广告");
        else if (view.secondsLeft > 0)
            mStatus->setText(TextFormat::Of("{} 秒后可领取奖励", int(std::ceil(view.secondsLeft))));
        else
            mStatus->setText("可以领取奖励");
    }
    if (mFinish) {
        // The button is visible for the whole rewarded ad but takes clicks only once the countdown
        // is over. DesktopScreen::Press tests the same flag again before it accepts a finish.
        mFinish->object().SetActive(rewarded);
        mFinish->setInteractable(view.finishEnabled);
    }
    if (mCloseEarly) mCloseEarly->SetActive(rewarded);
    if (mClose) mClose->SetActive(!rewarded);
}

void DesktopAdPresenter::ShowSurfaces(const std::vector<SurfacePlaceholder>& surfaces) {
    if (!mSurfaceRoot) return;
    const Screen& screen = world().Service<Screen>();
    // View i shows surface i of the state. Views are added on demand and kept: after three
    // surfaces and then one, views 1 and 2 are hidden below and wait for reuse.
    for (size_t i = 0; i < surfaces.size(); ++i) {
        // Equality is enough, because every pass adds the view it lacks and `i` can therefore not
        // get beyond the end.
        if (i == mSurfaces.size()) mSurfaces.push_back(MakeSurfaceView(i));
        SurfaceView& view = mSurfaces[i];
        const SurfacePlaceholder& s = surfaces[i];
        // Identity is rewritten on every call because slots shift: when surface 0 is hidden, the
        // former surface 1 is presented in slot 0, and a tap there must carry its token.
        view.token = s.token;
        view.isNative = s.isNative;
        if (!view.object) continue;
        // The bridge's rect is in pixels from the bottom-left of the screen it was
        // measured on; as anchors it covers the same part of the canvas at any scale.
        const float width = s.rect.screenWidth > 0 ? s.rect.screenWidth : float(screen.width());
        const float height = s.rect.screenHeight > 0 ? s.rect.screenHeight : float(screen.height());
        auto& rt = view.object->UseTransform<RectTransform>();
        // A rect with x 270 and width 540 on a screen 1080 wide gets horizontal anchors 0.25 and
        // 0.75. The zero size delta and position that follow keep the rectangle exactly on them,
        // also when the slot last showed something else.
        rt.setAnchorMin({s.rect.x / width, s.rect.y / height});
        rt.setAnchorMax({(s.rect.x + s.rect.width) / width, (s.rect.y + s.rect.height) / height});
        rt.setSizeDelta({0.0f, 0.0f});
        rt.setAnchoredPosition({0.0f, 0.0f});
        if (view.label) view.label->setText(s.isNative ? "广告 · 原生" : "广告 · 横幅");
        view.object->SetActive(true);
    }
    for (size_t i = surfaces.size(); i < mSurfaces.size(); ++i)
        if (mSurfaces[i].object) mSurfaces[i].object->SetActive(false);
}

// The caller has to store the result at `index` in mSurfaces, since the click handler finds its
// surface through that position.
DesktopAdPresenter::SurfaceView DesktopAdPresenter::MakeSurfaceView(size_t index) {
    World& w = world();
    RectTransform& rt = MakeNode(w, "Surface", mSurfaceRoot->transform());
    Image& image = *rt.object().AddComponent<Image>();
    image.setColor(sSurfaceColor);
    Button& button = *rt.object().AddComponent<Button>();
    button.setTargetGraphic(&image);
    // By slot, not by token: the slot is reused for whichever surface comes next.
    button.onClick.Add([this, index] { TapSurface(index); });
    SurfaceView view;
    view.object = &rt.object();
    view.label = &MakeLabel(w, rt, "", 36, sDarkText);
    return view;
}

void DesktopAdPresenter::Press(PlaceholderButton button) {
    // The result is ignored: a refused press leaves the screen's state as it was, so there is
    // nothing to redraw.
    world().Service<DesktopScreen>().Press(button);
}

void DesktopAdPresenter::TapSurface(size_t index) {
    if (index >= mSurfaces.size()) return;
    // Token and kind are read at the time of the click, so the tap goes to the surface last
    // presented in this slot.
    world().Service<DesktopScreen>().TapSurface(mSurfaces[index].token, mSurfaces[index].isNative);
}
