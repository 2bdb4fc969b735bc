/*
 * Supplies the motorcycle side of TrialPanel: host name, text key, ads tag and figure overrides.
 * Create returns the built popup, which still needs its item and state set.
 */
#pragma once
#include "game/data/eAdsTag.h"
#include "game/features/TrialPanel.h"

/// The try-out popup for a motorcycle.
class MotorTrialPanel final : public TrialPanel {
public:
    static constexpr const char* sHostName = "MotorTrialPanelHost";

    static MotorTrialPanel* Create(Transform* parent) { return TrialPanel::Create<MotorTrialPanel>(parent); }

    std::string attributeNameKey() const override { return "@8001"; }
    float attributeMaxValue() const override;
    float attributeValue() const override;
    std::string displayIcon() const override;
    int adsTag() const override { return int(eAdsTag::reward_trial_motor); }
};
