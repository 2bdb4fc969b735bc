/*
 * Fills in the redeem-code layout and gives access to the typed text. Initialize sets the labels,
 * connects confirm and cancel, and keeps the input field in mInput, from which Code reads on each
 * call. Checking the code is left to the owner behind onConfirm.
 */
#include "game/lobby/RedeemCodeView.h"

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/data/GameManager.h"

namespace {
std::string PanelPath(const char* path) {
    return std::string(RedeemCodeView::Panel) + path;
}
}  // namespace

void RedeemCodeView::Initialize(std::function<void()> onConfirm, std::function<void()> onCancel) {
    InitializeView(0.9f, 0.92f);
    At<Text>(PanelPath("TitleText"))->setText(GameManager::GetText("@3009"));
    At<Text>(PanelPath("PromptText"))->setText(GameManager::GetText("@3010"));
    At<Text>(PanelPath("ActionButtons/ConfirmButton/LabelText"))->setText(GameManager::GetText("@3011"));
    At<Text>(PanelPath("ActionButtons/CancelButton/LabelText"))->setText(GameManager::GetText("@3012"));
    BindButton(PanelPath("ActionButtons/ConfirmButton"), std::move(onConfirm));
    BindButton(PanelPath("ActionButtons/CancelButton"), std::move(onCancel));

    InputField* field = At<InputField>(PanelPath("CodeInputField"));
    mInput = field;
    // The background image is optional, unlike the two texts. All three are made raycast targets,
    // so a tap on any of them can hit the field.
    if (Image* image = field->object().GetComponent<Image>()) image->setRaycastTarget(true);
    Text* placeholder = At<Text>(PanelPath("CodeInputField/Placeholder"));
    Text* typed = At<Text>(PanelPath("CodeInputField/InputText"));
    placeholder->setRaycastTarget(true);
    typed->setRaycastTarget(true);
    // Left blank because PromptText already shows @3010, the text the older layout puts in its
    // placeholder.
    placeholder->setText("");
    field->setText("");
    FitToSafeArea();
}

InputField* RedeemCodeView::input() const {
    return mInput.Get();
}

// Returns the text exactly as typed, neither trimmed nor lower-cased, and an empty string when
// there is no field.
std::string RedeemCodeView::Code() const {
    const InputField* field = mInput.Get();
    return field ? field->text() : std::string();
}
