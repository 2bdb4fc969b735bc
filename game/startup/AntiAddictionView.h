#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/PopupView.h"

class SceneObject;

/// The anti-addiction notice over the compliance dialog's layout: a heading, a body and a
/// verify or a quit button. Its host has a canvas of its own above everything and outlives
/// scene loads, so the notice stays up whatever the game does underneath.
class AntiAddictionView : public PopupView {
public:
    static constexpr const char* sHostName = "AntiAddictionPanelHost";
    static constexpr const char* sLayoutName = "AntiAddictionPanel";
    static constexpr int sSortingOrder = 1000;
    static constexpr int sMessageMinSize = 28;
    static constexpr int sMessageMaxSize = 49;

    /// The host with the layout and the view, not yet initialised. Throws InvalidOperation
    /// when the template is missing; nothing is left behind then.
    static SceneObject* CreateHost();

    /// Throws InvalidOperation "AntiAddictionPanel missing <path>" at the first missing node.
    void Initialize(std::function<void()> onVerify, std::function<void()> onQuit);
    /// Each part only when its node is there.
    void Render(const std::string& heading, const std::string& body, bool showVerify, bool showQuit);
    /// Both buttons react exactly when not busy.
    void SetBusy(bool busy);
    /// Leaves the panel where it is without a canvas above or a safe area on the view.
    void Fit();

    void LateUpdate(float dt) override;

    CustomButton* confirm() const { return mConfirm.Get(); }
    CustomButton* quit() const { return mQuit.Get(); }
    Text* title() const { return mTitle.Get(); }
    Text* message() const { return mMessage.Get(); }

private:
    Ref<CustomButton> mConfirm;
    Ref<CustomButton> mQuit;
    Ref<Text> mTitle;
    Ref<Text> mMessage;
};
