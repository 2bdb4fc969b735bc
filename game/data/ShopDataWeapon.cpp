/*
 * Keeps one video count for all weapons in a static backed by a saved Prefs value.
 */
#include "game/data/ShopDataWeapon.h"

#include "engine/core/HostStatics.h"
#include "engine/prefs/Prefs.h"
#include "game/data/tables/WeaponAttributeTemplate.h"
#include "game/data/tables/WeaponTemplate.h"

const bool ShopDataWeapon::sResetRegistered = HostStatics::Add([] { sWeaponWatchAdsTimes = 0; });

ShopDataWeapon::ShopDataWeapon(std::shared_ptr<WeaponTemplate> row, int32_t index)
    : ShopDataGenericity(ItemType::weapon, std::move(row), index) {
    (void)sResetRegistered;
    sWeaponWatchAdsTimes = Prefs::GetInt(sWatchAdsTimesKey, 0);
}

// The static and the store change together, so a weapon built later reads back the same count.
void ShopDataWeapon::setWatchAdsTimes(int32_t value) {
    sWeaponWatchAdsTimes = value;
    Prefs::SetInt(sWatchAdsTimesKey, value);
    Prefs::Save();
}
