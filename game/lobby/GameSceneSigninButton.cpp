/*
 * Keeps the red dot in step with the sign-in state: OnStart finds or creates the dot, then one
 * check serves both the repeating tick and the sign-in event until OnDestroy unsubscribes.
 */
#include "game/lobby/GameSceneSigninButton.h"

#include "game/app/kit/QZUtils.h"
#include "game/data/GameManager.h"
#include "game/data/tables/SigninTemplate.h"

void GameSceneSigninButton::OnStart() {
    // First tick at once, then every second of game time.
    ScheduleRepeating("OnTickBySecond", 0.0f, 1.0f, [this] { OnTickBySecond(); });
    SceneObject* dot = QZUtils::FindObjectByName(&object(), "AlertIcon");
    if (!dot) dot = QZUtils::Instantiate(sDotTemplatePath, &transform());
    mHomeDotHint = dot;
    // Read once; at this many sign-ins the dot stays off.
    mMaxSigninTimes = int(SigninTemplate::Dic().size());
    mSigninToken = GameManager::onSignin.Add([this] { OnTickBySecond(); });
}

void GameSceneSigninButton::OnTickBySecond() {
    if (SceneObject* dot = mHomeDotHint.Get())
        dot->SetActive(GameManager::signinTimes() < mMaxSigninTimes && GameManager::canSignin());
}

void GameSceneSigninButton::OnDestroy() {
    if (mSigninToken) GameManager::onSignin.Remove(mSigninToken);
}
