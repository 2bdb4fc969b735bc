/*
 * Blanks the countdown label on creation and, only if less than a day remains at that moment,
 * starts a one-second tick that rewrites the label or hides the button.
 */
#include "game/lobby/GameSceneNationalDayButton.h"

#include "engine/core/SceneObject.h"
#include "game/data/GameManager.h"

void GameSceneNationalDayButton::OnCreate() {
    if (Text* text = countdownText.Get()) text->setText("");
    if (GameManager::remainingNationalDayTime() < sCountdownBelowSeconds)
        ScheduleRepeating("OnTickBySecond", 0.0f, 1.0f, [this] { OnTickBySecond(); });
}

void GameSceneNationalDayButton::OnTickBySecond() {
    if (!GameManager::isInNationalDay()) {
        object().SetActive(false);
        return;
    }
    if (Text* text = countdownText.Get()) text->setText(GameManager::nationalDayCountdownString());
}
