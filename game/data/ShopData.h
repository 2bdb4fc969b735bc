#pragma once
#include <string_view>

/// One purchasable item of the shop.
// TODO(shop): the item model (key, owned flag, level, price, events); for now only the kinds,
// whose names are saved keys and tracking fields.
class ShopData {
public:
    enum class ItemType { weapon = 0, motor = 1 };

    static constexpr std::string_view ItemTypeName(ItemType type) {
        return type == ItemType::weapon ? "weapon" : type == ItemType::motor ? "motor" : "";
    }
};
