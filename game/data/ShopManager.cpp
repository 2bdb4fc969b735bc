#include "game/data/ShopManager.h"

#include "engine/core/HostStatics.h"
#include "engine/prefs/Prefs.h"
#include "game/data/GameManager.h"
#include "game/data/MotorcycleCatalog.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/tables/MainTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/WeaponTemplate.h"

const bool ShopManager::sResetRegistered = HostStatics::Add([] { sInstance.reset(); });

ShopManager& ShopManager::Instance() {
    (void)sResetRegistered;
    if (!sInstance) {
        sInstance.reset(new ShopManager());
        sInstance->Build();
    }
    return *sInstance;
}

void ShopManager::Build() {
    for (const auto& row : MotorcycleTemplate::Lis())
        if (row && MotorcycleCatalog::IsVisibleKey(row->key))
            mMotorcycles.push_back(std::make_shared<ShopDataMotorcycle>(row, int32_t(mMotorcycles.size())));
    if (const auto& config = GameManager::config())
        for (const auto& row : config->Shop_WeaponList)
            if (row) mWeapons.push_back(std::make_shared<ShopDataWeapon>(row, int32_t(mWeapons.size())));
    mSelectedMotorcycle = EnsureSelected(mMotorcycles, Prefs::GetString(sSelectedMotorcycleKey, ""));
    mSelectedWeapon = EnsureSelected(mWeapons, Prefs::GetString(sSelectedWeaponKey, ""));
}

template <class Item>
std::shared_ptr<Item> ShopManager::EnsureSelected(const std::vector<std::shared_ptr<Item>>& items,
                                                  const std::string& savedKey) {
    if (!savedKey.empty())
        for (const auto& item : items)
            if (item->key() == savedKey && item->getted()) return item;
    for (const auto& item : items)
        if (item->getted()) return item;
    return items.empty() ? nullptr : items.front();
}
