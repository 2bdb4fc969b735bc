/*
 * Keeps one video count for all motorcycles in a static that mirrors a saved Prefs value.
 */
#include "game/data/ShopDataMotorcycle.h"

#include "engine/core/HostStatics.h"
#include "engine/prefs/Prefs.h"
#include "game/data/tables/MotorcycleAttributeTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"

const bool ShopDataMotorcycle::sResetRegistered = HostStatics::Add([] { sMotorWatchAdsTimes = 0; });

ShopDataMotorcycle::ShopDataMotorcycle(std::shared_ptr<MotorcycleTemplate> row, int32_t index)
    : ShopDataGenericity(ItemType::motor, std::move(row), index) {
    (void)sResetRegistered;
    // Each construction reads the saved count again, so the static recovers its value after a
    // reset to 0.
    sMotorWatchAdsTimes = Prefs::GetInt(sWatchAdsTimesKey, 0);
}

void ShopDataMotorcycle::setWatchAdsTimes(int32_t value) {
    sMotorWatchAdsTimes = value;
    Prefs::SetInt(sWatchAdsTimesKey, value);
    Prefs::Save();
}
