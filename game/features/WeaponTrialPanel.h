/*
 * Supplies the weapon side of TrialPanel: host name, text key, ads tag and figure overrides.
 * Create goes through the shared builder, after which the caller sets the item and state.
 */
#pragma once
#include "game/data/eAdsTag.h"
#include "game/features/TrialPanel.h"

/// The try-out popup for a weapon.
class WeaponTrialPanel final : public TrialPanel {
public:
    static constexpr const char* sHostName = "WeaponTrialPanelHost";

    static WeaponTrialPanel* Create(Transform* parent) {
        return TrialPanel::Create<WeaponTrialPanel>(parent);
    }

    std::string attributeNameKey() const override { return "@7001"; }
    float attributeMaxValue() const override;
    float attributeValue() const override;
    std::string displayIcon() const override;
    int adsTag() const override { return int(eAdsTag::reward_trial_weapon); }
};
