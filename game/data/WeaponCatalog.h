#pragma once
#include <array>
#include <memory>
#include <string_view>
#include <vector>

class WeaponTemplate;

/// The released weapons and the models and icons that replace their table art.
class WeaponCatalog {
public:
    WeaponCatalog() = delete;

    static constexpr std::array<std::string_view, 8> VisibleKeys = {"1001", "1002", "1003", "1004",
                                                                    "1005", "1006", "1007", "1008"};
    /// Empty entries keep the table's value.
    static constexpr std::array<std::string_view, 8> NewModelPaths = {"Entities/Dress/Weapon_1/03/weapon_03",
                                                                      "Entities/Dress/Weapon_1/02/weapon_02",
                                                                      "Entities/Dress/Weapon_1/06/weapon_06",
                                                                      "",
                                                                      "",
                                                                      "Entities/Dress/Weapon_1/05/weapon_05",
                                                                      "Entities/Dress/Weapon_1/09/weapon_09",
                                                                      "Entities/Dress/Weapon_1/11/weapon_11"};
    static constexpr std::array<std::string_view, 8> NewIcons = {
        "trial_arms1", "trial_arms3",       "trial_arms6",      "", "",
        "trial_arms5", "arms1_trial_arms7", "arms1_trial_arms9"};

    static bool IsVisibleKey(std::string_view key);
    /// The eight weapon rows in key order, after writing the replacement art into them. Throws
    /// InvalidOperation when one is missing from the table.
    static std::vector<std::shared_ptr<WeaponTemplate>> CreateVisibleTemplates();
};
