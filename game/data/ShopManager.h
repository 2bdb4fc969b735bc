#pragma once
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class MotorcycleTemplate;
class ShopDataMotorcycle;
class ShopDataWeapon;

/// The shop model: one item per catalog motorcycle and per weapon of the active main row, in shop
/// order, the equipped motorcycle and weapon (saved), the video grants and the lobby's picks.
/// One per host, built on first use, which belongs after GameManager::Init (it binds the main row
/// of that moment for the run). Items live at least as long as the manager.
class ShopManager {
public:
    static ShopManager& Instance();
    ~ShopManager();
    ShopManager(const ShopManager&) = delete;
    ShopManager& operator=(const ShopManager&) = delete;

    static constexpr const char* sSelectedMotorcycleKey = "selected_motorcycle_key";
    static constexpr const char* sSelectedWeaponKey = "selected_weapon_key";
    static constexpr const char* sTrialWeaponIndexKey = "__trialWeaponIndex__";

    /// Shop order; each item's index is its position.
    const std::vector<std::shared_ptr<ShopDataMotorcycle>>& motorcycles() const { return mMotorcycles; }
    const std::unordered_map<std::string, std::shared_ptr<ShopDataMotorcycle>>& motorcycleDic() const {
        return mMotorcycleDic;
    }
    const std::vector<std::shared_ptr<ShopDataWeapon>>& weapons() const { return mWeapons; }
    const std::unordered_map<std::string, std::shared_ptr<ShopDataWeapon>>& weaponDic() const {
        return mWeaponDic;
    }

    /// Null only while the list is empty.
    const std::shared_ptr<ShopDataMotorcycle>& selectedMotorcycle() const { return mSelectedMotorcycle; }
    /// Equips and saves; a motorcycle outside the catalog is refused with a warning. Ownership
    /// is the caller's business (a try-out is lent without equipping).
    void setSelectedMotorcycle(const std::shared_ptr<ShopDataMotorcycle>& item);
    const std::shared_ptr<ShopDataWeapon>& selectedWeapon() const { return mSelectedWeapon; }
    /// Equips and saves; null is refused with a warning.
    void setSelectedWeapon(const std::shared_ptr<ShopDataWeapon>& item);

    /// The shop item of the row's key; null for no row or a row the shop does not offer.
    std::shared_ptr<ShopDataMotorcycle>
    GetVisibleMotorcycle(const std::shared_ptr<MotorcycleTemplate>& row) const;
    /// Owned first, then the catalog's quality order; rewrites every index.
    void RefreshMotorcycleOrder();
    /// A saved key of an owned item equips it without saving; otherwise the first owned item is
    /// equipped (and saved), else the first item.
    void EnsureSelectedMotorcycle(const std::string& key);
    void EnsureSelectedWeapon(const std::string& key);

    /// The first item the gems at hand buy now: not owned, unlocked, priced; else null.
    std::shared_ptr<ShopDataMotorcycle> purchasableMotorcycle() const;
    std::shared_ptr<ShopDataWeapon> purchasableWeapon() const;
    /// The first item after the equipped one that is not owned, unlocked and not an event item.
    std::shared_ptr<ShopDataMotorcycle> recommendMotor() const;
    std::shared_ptr<ShopDataWeapon> recommendWeapon() const;
    /// A random item after the equipped one, as recommend chooses them; null when there is none.
    std::shared_ptr<ShopDataMotorcycle> trialMotor() const;
    /// The main row's try-out weapon at trialWeaponIndex when it can be lent, else as trialMotor.
    std::shared_ptr<ShopDataWeapon> trialWeapon();
    /// Position of the next try-out weapon in the main row's list; the race scene advances it.
    int32_t trialWeaponIndex() const;
    void setTrialWeaponIndex(int32_t value);

private:
    ShopManager() = default;
    void Build();
    void BuildMotorcycles();
    void BuildWeapons();
    void OnWatchMotorAds();
    void OnWatchWeaponAds();

    static inline std::unique_ptr<ShopManager> sInstance;
    static const bool sResetRegistered;  // a fresh host builds a fresh shop

    std::vector<std::shared_ptr<ShopDataMotorcycle>> mMotorcycles;
    std::unordered_map<std::string, std::shared_ptr<ShopDataMotorcycle>> mMotorcycleDic;
    std::shared_ptr<ShopDataMotorcycle> mSelectedMotorcycle;
    std::vector<std::shared_ptr<ShopDataWeapon>> mWeapons;
    std::unordered_map<std::string, std::shared_ptr<ShopDataWeapon>> mWeaponDic;
    std::shared_ptr<ShopDataWeapon> mSelectedWeapon;
    std::set<int32_t> mWarnedTrialEntries;  // try-out positions already warned about
};
