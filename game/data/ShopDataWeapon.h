#pragma once
#include <memory>

#include "game/data/ShopData.h"

class WeaponTemplate;

/// A weapon of the shop over its table row.
class ShopDataWeapon : public ShopData {
public:
    ShopDataWeapon(std::shared_ptr<WeaponTemplate> row, int32_t index);

    ItemType type() const override { return ItemType::weapon; }
    /// The item's table row (`template` is a keyword).
    const std::shared_ptr<WeaponTemplate>& shopDataTemplate() const { return mTemplate; }

private:
    std::shared_ptr<WeaponTemplate> mTemplate;
};
