#pragma once
#include <memory>
#include <string>
#include <vector>

class ShopDataMotorcycle;
class ShopDataWeapon;

/// The shop model's single instance: one item per released motorcycle and per weapon of the
/// active main row, in shop order, and the equipped motorcycle and weapon. Built on first use,
/// after GameManager::Init; one per host. Main thread only.
// TODO(shop): the catalog order, purchases, recommendations, try-outs and the equip writes; for
// now the lists in table order and the equipped items chosen from the saved keys.
class ShopManager {
public:
    static ShopManager& Instance();

    static constexpr const char* sSelectedMotorcycleKey = "selected_motorcycle_key";
    static constexpr const char* sSelectedWeaponKey = "selected_weapon_key";

    const std::vector<std::shared_ptr<ShopDataMotorcycle>>& motorcycles() const { return mMotorcycles; }
    const std::vector<std::shared_ptr<ShopDataWeapon>>& weapons() const { return mWeapons; }
    /// None only while the list of its kind is empty.
    const std::shared_ptr<ShopDataMotorcycle>& selectedMotorcycle() const { return mSelectedMotorcycle; }
    const std::shared_ptr<ShopDataWeapon>& selectedWeapon() const { return mSelectedWeapon; }

private:
    ShopManager() = default;
    void Build();
    /// The owned item saved under the key; else the first owned one; else the first one.
    template <class Item>
    static std::shared_ptr<Item> EnsureSelected(const std::vector<std::shared_ptr<Item>>& items,
                                                const std::string& savedKey);

    static inline std::unique_ptr<ShopManager> sInstance;
    static const bool sResetRegistered;  // a fresh host builds a fresh shop

    std::vector<std::shared_ptr<ShopDataMotorcycle>> mMotorcycles;
    std::vector<std::shared_ptr<ShopDataWeapon>> mWeapons;
    std::shared_ptr<ShopDataMotorcycle> mSelectedMotorcycle;
    std::shared_ptr<ShopDataWeapon> mSelectedWeapon;
};
