#include "game/lobby/GameSceneAirdropGiftbox.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

void GameSceneAirdropGiftbox::Hide() {
    Tweens::KillTarget(object());  // its components' tweens too
    object().SetActive(false);
}
