#pragma once
#include <memory>

#include "game/data/ShopData.h"

class MotorcycleTemplate;

/// A motorcycle of the shop over its table row.
class ShopDataMotorcycle : public ShopData {
public:
    ShopDataMotorcycle(std::shared_ptr<MotorcycleTemplate> row, int32_t index);

    ItemType type() const override { return ItemType::motor; }
    /// The item's table row (`template` is a keyword).
    const std::shared_ptr<MotorcycleTemplate>& shopDataTemplate() const { return mTemplate; }

private:
    std::shared_ptr<MotorcycleTemplate> mTemplate;
};
