#include "game/world/NextLevelPreparation.h"

Routine NextLevelPreparation::Ensure(int32_t playTimes, std::shared_ptr<MotorcycleTemplate> motorcycle,
                                     std::shared_ptr<WeaponTemplate> weapon) {
    (void)playTimes;
    (void)motorcycle;
    (void)weapon;
    co_return;
}
