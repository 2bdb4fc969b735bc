/*
 * Prepares a popup's layout and keeps its frame inside the safe area. InitializeView records the
 * frame and its authored size, and LateUpdate then repeats the fit, so a changed screen or safe
 * area is followed without an event.
 */
#include "game/app/shell/PopupView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/app/kit/RectPlacement.h"
#include "game/app/kit/SafeAreaLayoutUtility.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/PopupPanel.h"

void PopupView::InitializeView(float fitWidth, float fitHeight) {
    mFitWidth = fitWidth;
    mFitHeight = fitHeight;
    // Must come before the frame's image is switched on below, since this sweep turns off
    // everything not named "bg".
    PopupPanel::DisableChildRaycastsExceptDimmer(*this);
    RectTransform& own = object().UseTransform<RectTransform>();
    own.Stretch();
    own.setLocalScale(Vec3::One());
    RectTransform* frame = dynamic_cast<RectTransform*>(&Find(sFrameName)->transform());
    if (!frame) throw InvalidOperation(MissingText(sFrameName));
    mFrame = frame;
    // Each fit starts from this recorded size, so repeated fits do not build on one another.
    mFrameSize = frame->rect().Size();
    if (Image* image = frame->object().GetComponent<Image>()) image->setRaycastTarget(true);
    // Set only once the frame is found; if the lookup throws, LateUpdate stays idle.
    mInitialized = true;
    FitToSafeArea();
}

SceneObject* PopupView::Find(std::string_view path) const {
    Transform* found = transform().Find(path);
    if (!found) throw InvalidOperation(MissingText(path));
    return &found->object();
}

CustomButton* PopupView::BindButton(std::string_view path, std::function<void()> callback) {
    return CustomButton::TakeOver(*Find(path), std::move(callback));
}

std::string PopupView::MissingText(std::string_view path) const {
    return object().name() + " missing " + std::string(path);
}

void PopupView::LateUpdate(float) {
    if (mInitialized) FitToSafeArea();
}

void PopupView::FitToSafeArea() {
    RectTransform* frame = mFrame.Get();
    auto* own = dynamic_cast<RectTransform*>(&transform());
    if (!frame || !own || mFrameSize.x <= 0.0f || mFrameSize.y <= 0.0f) return;
    Vec2 low;
    Vec2 high;
    if (!SafeAreaLayoutUtility::SafeCornersWithArea(*own, GetComponentInParent<Canvas>(true), low, high))
        return;
    RectPlacement::FitCentred(*frame, mFrameSize, own->rect(), low, high, Vec2(mFitWidth, mFitHeight));
}
