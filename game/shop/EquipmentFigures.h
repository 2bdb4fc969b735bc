#pragma once
#include <string>

class ShopData;

/// What the item change and try-out popups show of an item: its strength against the table's
/// maximum for its kind, and its icon. An absent item or row reads as 0 or no icon.
class EquipmentFigures {
public:
    EquipmentFigures() = delete;

    static float MotorMax();
    static float WeaponMax();
    /// The strength of the item's current level.
    static float RefValue(const ShopData* item);
    /// The sprite name of the item's row.
    static std::string Icon(const ShopData* item);
};
