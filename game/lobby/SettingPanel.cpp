/*
 * Opens the lobby's settings popup and answers its buttons. Create resolves the layout, builds a
 * host around it, adds the SettingPanel to the host and the OutGameSettingsView to the layout
 * instance, then wires the view's three callbacks back to the panel. The click handlers open other
 * popups or pass the request on to GameManager or the application shell.
 */
#include "game/lobby/SettingPanel.h"

#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Strings.h"
#include "engine/core/World.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/shell/PopupBuilder.h"
#include "game/app/shell/QZApplication.h"
#include "game/data/DifferenceManager.h"
#include "game/data/GameManager.h"
#include "game/lobby/OutGameSettingsResources.h"
#include "game/lobby/OutGameSettingsView.h"
#include "game/lobby/RedeemBox.h"
#include "game/startup/PrivacyPolicyView.h"
#include "game/startup/UserAgreementView.h"

void SettingPanel::Create(Transform* parent, std::function<void()> onClose,
                          std::shared_ptr<ObjectTemplate> templateOverride) {
    const std::shared_ptr<ObjectTemplate> layout =
        OutGameSettingsResources::Resolve(std::move(templateOverride));
    SceneObject* host =
        PopupBuilder::BuildHost(*layout, parent, sLayoutName, OutGameSettingsResources::sMissingMessage);
    SceneObject& instance = host->transform().GetChild(0)->object();
    SettingPanel* panel = host->AddComponent<SettingPanel>();
    // Registered before the view is initialized, because the catch block below relies on Close to
    // run it.
    if (onClose) panel->onClose.Add(std::move(onClose));
    // The callbacks keep a Ref and test it; a bare pointer would dangle once the panel is
    // destroyed.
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
        // Rethrown so that the caller still learns of the failure, although the popup has already
        // been closed.
        throw;
    }
}

namespace {

// A legal text as this build shows it: editions that must not call themselves a game say
// "application" instead.
std::string LegalText(const std::string& key) {
    // The replacement below works on this local string after the lookup, so the key is the same
    // for every edition.
    std::string text = GameManager::GetText(key);
    if (DifferenceManager::removeGameCharacters()) text = Strings::Replace(text, "比赛", "应用");
    return text;
}

// Null when there is no root canvas; both legal popups are then created with a null parent.
Transform* RootCanvasTransform() {
    Canvas* root = QZUtils::RootCanvas();
    return root ? &root->transform() : nullptr;
}

}  // namespace

void SettingPanel::OnClickPrivacy() {
    // Under the root canvas, appended last, so it draws over this popup, which stays open below.
    PrivacyPolicyView::Create(LegalText(DifferenceManager::privacyStringKey()), RootCanvasTransform(), false,
                              nullptr);
}

void SettingPanel::OnClickUser() {
    UserAgreementView::Create(LegalText(DifferenceManager::userStringKey()), RootCanvasTransform());
}

void SettingPanel::OnClickRedeem() {
    // Unlike the legal texts, which open over this popup, the redeem popup takes its place, so
    // this one closes first.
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
    // Without a current shell the click does nothing.
    if (QZApplication* shell = QZApplication::Current()) shell->QuitApp();
}
