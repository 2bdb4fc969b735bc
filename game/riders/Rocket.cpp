#include "game/riders/Rocket.h"

#include "engine/core/SceneObject.h"
#include "game/data/GameManager.h"
#include "game/riders/Weapon1RocketVisual.h"

void Rocket::OnCreate() {
    Weapon1RocketVisual::Apply(&object());
    GameManager::PlayEffect(sGlowEffect, &transform());
    // TODO(rocket pickup): the spin and bob of the waiting rocket come with the rocket's own behaviour.
}
