#pragma once
#include <memory>

#include "game/data/ShopDataGenericity.h"
#include "game/data/tables/WeaponAttributeTemplate.h"
#include "game/data/tables/WeaponTemplate.h"

/// A weapon of the shop. Videos watched for any weapon count for all of them.
class ShopDataWeapon final : public ShopDataGenericity<WeaponTemplate, WeaponAttributeTemplate> {
public:
    ShopDataWeapon(std::shared_ptr<WeaponTemplate> row, int32_t index);

    ItemType type() const override { return ItemType::weapon; }
    int32_t watchAdsTimes() const override { return sWeaponWatchAdsTimes; }
    void setWatchAdsTimes(int32_t value) override;

    static constexpr const char* sWatchAdsTimesKey = "weaponWatchAdsTimes";

private:
    static inline int32_t sWeaponWatchAdsTimes = 0;
    static const bool sResetRegistered;  // a fresh host reads the counter again
};
