#include "game/world/GameplayWarmup.h"

void GameplayWarmup::Run(Component* runner, const std::shared_ptr<MotorcycleTemplate>& motorcycle,
                         const std::shared_ptr<WeaponTemplate>& weapon, const std::string& tyreEffect) {
    (void)runner;
    (void)motorcycle;
    (void)weapon;
    (void)tyreEffect;
}

void GameplayWarmup::Stop() {}
