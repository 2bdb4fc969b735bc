#include "game/lobby/SettingPanel.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/RectTransform.h"
#include "game/app/shell/PopupBuilder.h"
#include "game/app/shell/QZApplication.h"
#include "game/data/GameManager.h"
#include "game/lobby/OutGameSettingsResources.h"
#include "game/lobby/OutGameSettingsView.h"
#include "game/lobby/RedeemBox.h"

void SettingPanel::Create(Transform* parent, std::function<void()> onClose,
                          std::shared_ptr<ObjectTemplate> templateOverride) {
    const std::shared_ptr<ObjectTemplate> layout =
        OutGameSettingsResources::Resolve(std::move(templateOverride));
    SceneObject* host =
        PopupBuilder::BuildHost(*layout, parent, sLayoutName, OutGameSettingsResources::sMissingMessage);
    SceneObject& instance = host->transform().GetChild(0)->object();
    SettingPanel* panel = host->AddComponent<SettingPanel>();
    if (onClose) panel->onClose.Add(std::move(onClose));
    Ref<SettingPanel> self = panel;
    try {
        instance.AddComponent<OutGameSettingsView>()->Initialize(
            [self] {
                if (self) self->Close();
            },
            [self] {
                if (self) self->OnClickPrivacy();
            },
            [self] {
                if (self) self->OnClickUser();
            });
    } catch (...) {
        // A half-built popup would cover the lobby with nothing to close it; the caller's
        // close callback brings the home page back.
        if (self) self->Close();
        throw;
    }
}

void SettingPanel::OnClickPrivacy() {
    // TODO(settings): open PrivacyPolicyView::Create with the privacy text under the root canvas.
}

void SettingPanel::OnClickUser() {
    // TODO(settings): open UserAgreementView::Create with the agreement text under the root canvas.
}

void SettingPanel::OnClickRedeem() {
    Close();
    RedeemBox::Create();
    GameManager::TrackClickButton(eTrackClickButtonType::redeemcode);
}

void SettingPanel::OnClickQQGroup() {
    if (QZApplication* shell = QZApplication::Current())
        shell->WriteText2Pasteboard(GameManager::qqGiftpackQQGroupNumber());
    GameManager::setQqGiftpackQQGroupNumberHasCopied(true);
}

void SettingPanel::OnClickQuit() {
    if (QZApplication* shell = QZApplication::Current()) shell->QuitApp();
}
