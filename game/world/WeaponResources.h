#pragma once
#include <memory>
#include <string>
#include <vector>

class WeaponTemplate;

/// The resource paths a weapon row needs loaded before it can be shown or equipped.
class WeaponResources {
public:
    /// In order, without repeats: the row's model path when it has one. Throws
    /// std::invalid_argument naming "weapon" for a null row.
    static std::vector<std::string> Paths(const std::shared_ptr<WeaponTemplate>& weapon, bool preview);
    /// Every path of Paths loads as an object template; false for no weapon.
    static bool IsReady(const std::shared_ptr<WeaponTemplate>& weapon, bool preview);
};
