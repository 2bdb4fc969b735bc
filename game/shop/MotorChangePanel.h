/*
 * Declares the motorcycle variant of the item change popup, which supplies text keys, figures,
 * icon and ad tag through the base panel's virtual getters.
 */
#pragma once
#include <functional>
#include <memory>

#include "game/shop/ItemChangePanel.h"

class ShopDataMotorcycle;

/// The item change popup for a motorcycle.
class MotorChangePanel final : public ItemChangePanel {
public:
    // Returns no panel; the caller learns of its end through onClose.
    static void Create(std::shared_ptr<ShopDataMotorcycle> item, Transform* parent,
                       std::function<void()> onClose);

    std::string attributeNameKey() const override { return "@8001"; }
    float attributeMaxValue() const override;
    float attributeValue() const override;
    std::string displayIcon() const override;
    std::string descriptionKey() const override { return "@2019"; }
    eAdsTag adsTag() const override { return eAdsTag::reward_change_motor; }
};
