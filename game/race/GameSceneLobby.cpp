// The parts of the lobby side that the race start and the challenge set-up call.
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameManager.h"
#include "game/race/GameScene.h"
#include "game/riders/MotorcycleHost.h"

void GameScene::InitNormalMode() {
    // TODO(lobby): the home page, its buttons, popups and the try-out offer; for now the vehicle is
    // parked at the start as it is when no popup applies.
    mHost = CreateHost(Vec3::Zero());
}

void GameScene::HideHomePage() {
    // TODO(lobby): UnregistHomePageButtonEvent first.
    if (SceneObject* home = ccHomePage()) home->SetActive(false);
    SyncInGameDecor();
}

void GameScene::ShowSetting() {
    // TODO(lobby): bind OnClickSetting (unbound first); with the main menu, activate its button.
    if (ccsetting())
        if (RectTransform* rect = ccsettingTransform()) ShowBtn(*rect, true, sSideButtonDelay);
}

void GameScene::HideSetting() {
    // TODO(lobby): unbind OnClickSetting; with the main menu, deactivate its button.
    if (ccsetting())
        if (RectTransform* rect = ccsettingTransform()) ShowBtn(*rect, false, 0.0f);
}

void GameScene::SyncInGameDecor() {
    SceneObject* decor = mInGameDecor.Get();
    if (!decor) return;
    SceneObject* home = ccHomePage();
    decor->SetActive(!home || !home->activeSelf());
}

void GameScene::OnRealNameVerifiedStateChanged() {
    if (SceneObject* button = ccrealNameBtn()) button->SetActive(GameManager::needRealNameVerified());
}

void GameScene::ShowBtn(RectTransform& rect, bool show, float delay) {
    Tweens::KillTarget(rect);
    Ref<RectTransform> moving = &rect;
    auto slide = [moving](float end, float duration) {
        return Tweens::To<float>([moving] { return moving ? moving->anchoredPosition().x : 0.0f; },
                                 [moving](float x) {
                                     if (moving)
                                         moving->setAnchoredPosition(Vec2(x, moving->anchoredPosition().y));
                                 },
                                 end, duration)
            .SetTarget(moving.Get())
            .SetUnscaledTime();
    };
    if (show)
        slide(0.0f, sSideButtonInSeconds).SetEase(Ease::OutBounce).SetDelay(delay);
    else
        slide(sSideButtonHiddenX, sSideButtonOutSeconds).SetEase(Ease::Linear);
}
