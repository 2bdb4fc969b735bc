#include "game/race/PausePanel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/PopupBuilder.h"

namespace {
constexpr const char* sMissing = "InGamePause prefab is missing. Check Resources/UI/InGamePauseResources.";
}

PausePanel* PausePanel::Create(Transform* parent, std::function<void()> onClose,
                               std::function<void()> onGoBack) {
    const auto layout = PopupBuilder::ResolveHolder(sHolderName, sMissing);
    SceneObject* host = PopupBuilder::BuildHost(*layout, parent, sLayoutName, sMissing);
    PopupPanel::ApplyTextKeys(*host);
    PausePanel* panel = host->AddComponent<PausePanel>();
    panel->mOnClose = std::move(onClose);
    panel->mOnGoBack = std::move(onGoBack);
    if (auto* button = QZUtils::FindComponent<CustomButton>(host, "continueBtn"))
        button->onClick.Add(panel, &PausePanel::OnContinue);
    if (auto* button = QZUtils::FindComponent<CustomButton>(host, "homeBtn"))
        button->onClick.Add(panel, &PausePanel::OnGoBack);
    return panel;
}

void PausePanel::OnContinue() {
    if (mDone) return;
    mDone = true;
    if (mOnClose) mOnClose();
    Close();
}

void PausePanel::OnGoBack() {
    if (mDone) return;
    mDone = true;
    if (mOnGoBack) mOnGoBack();
}
