#pragma once
#include <memory>

#include "game/data/ShopDataGenericity.h"
#include "game/data/tables/MotorcycleAttributeTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"

/// A motorcycle of the shop. Videos watched for any motorcycle count for all of them.
class ShopDataMotorcycle final : public ShopDataGenericity<MotorcycleTemplate, MotorcycleAttributeTemplate> {
public:
    ShopDataMotorcycle(std::shared_ptr<MotorcycleTemplate> row, int32_t index);

    ItemType type() const override { return ItemType::motor; }
    int32_t watchAdsTimes() const override { return sMotorWatchAdsTimes; }
    void setWatchAdsTimes(int32_t value) override;

    static constexpr const char* sWatchAdsTimesKey = "motorWatchAdsTimes";

private:
    static inline int32_t sMotorWatchAdsTimes = 0;
    static const bool sResetRegistered;  // a fresh host reads the counter again
};
