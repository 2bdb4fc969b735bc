#include "game/data/ShopDataWeapon.h"

#include "game/data/tables/WeaponTemplate.h"

ShopDataWeapon::ShopDataWeapon(std::shared_ptr<WeaponTemplate> row, int32_t index)
    : ShopData(row->key, index, int32_t(row->attributeList.size())), mTemplate(std::move(row)) {}
