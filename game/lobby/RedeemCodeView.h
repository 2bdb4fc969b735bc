#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "game/app/shell/PopupView.h"

class InputField;

/// The redeem-code layout: title, prompt, one code field and confirm and cancel buttons; the
/// panel is fitted into the safe area late in every frame.
class RedeemCodeView : public PopupView {
public:
    static constexpr const char* Panel = "PanelBackground/";

    /// Throws InvalidOperation "RedeemCodePanel missing <path>" at the first missing node.
    void Initialize(std::function<void()> onConfirm, std::function<void()> onCancel);
    /// The typed text; empty without an input field.
    std::string Code() const;

    InputField* input() const;

private:
    Ref<InputField> mInput;
};
