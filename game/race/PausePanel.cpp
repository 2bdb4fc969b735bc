/*
 * Runs the pause popup's two choices: continue closes the panel, main menu is passed on to the
 * listeners of onClickMainMenu. OnCreate connects both to an InGamePauseView when the prefab
 * carries one, or else to two buttons found by name. Both choices share the leaving flag, so only
 * the first one taken has an effect.
 */
#include "game/race/PausePanel.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/PopupBuilder.h"
#include "game/race/InGamePauseResources.h"
#include "game/race/InGamePauseView.h"

PausePanel* PausePanel::Create(Transform* parent, std::function<void()> closeCallback,
                               std::function<void()> gobackCallback) {
    // The view goes on first: the panel's creation step, run inside AddComponent, looks for it.
    PausePanel* panel = PopupBuilder::Create<PausePanel, InGamePauseView>(
        parent, InGamePauseResources::sHolderName, sLayoutName, InGamePauseResources::sMissingMessage,
        std::move(closeCallback));
    // An empty callback is not added, so HasListeners can tell OnClickMainMenu that nobody would
    // respond.
    if (gobackCallback) panel->onClickMainMenu.Add(std::move(gobackCallback));
    return panel;
}

void PausePanel::OnCreate() {
    PopupPanel::OnCreate();
    Ref<PausePanel> self = this;
    if (InGamePauseView* view = object().GetComponentInChildren<InGamePauseView>(true)) {
        view->Initialize(
            [self] {
                if (self) self->OnClickContinue();
            },
            [self] {
                if (self) self->OnClickMainMenu();
            });
        // The view has bound its own buttons, so the lookup by name below is only for prefabs
        // without one.
        return;
    }
    ApplyTextKeys(object());
    if (CustomButton* button = continueButton())
        button->onClick.Add([self] {
            if (self) self->OnClickContinue();
        });
    if (CustomButton* button = mainMenuButton())
        button->onClick.Add([self] {
            if (self) self->OnClickMainMenu();
        });
}

void PausePanel::OnClickContinue() {
    if (leaving) return;
    leaving = true;
    Close();
}

void PausePanel::OnClickMainMenu() {
    // Without a handler the popup stays usable: continue still works.
    if (leaving || !onClickMainMenu.HasListeners()) return;
    // Set before the handlers run, so a second click, or one made from inside a handler, is
    // ignored. The panel does not close itself here.
    leaving = true;
    onClickMainMenu.Raise();
}

CustomButton* PausePanel::continueButton() {
    return LegacyButton(mContinueButton, "continue");
}

CustomButton* PausePanel::mainMenuButton() {
    return LegacyButton(mMainMenuButton, "mainMenu");
}

// Only a found button is cached; a failed search is repeated at the next call. Returns null when
// the node or its CustomButton is missing, which OnCreate accepts by binding nothing.
CustomButton* PausePanel::LegacyButton(Ref<CustomButton>& cached, const char* name) {
    if (!cached)
        if (SceneObject* node = QZUtils::FindObjectByNameInAllChildren(&object(), name))
            cached = node->GetComponent<CustomButton>();
    return cached.Get();
}
