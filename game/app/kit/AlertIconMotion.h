#pragma once
#include "engine/core/Component.h"

/// The endless wobble of a red-dot alert icon. Runs on scaled time, so it stands still
/// while the game is paused.
class AlertIconMotion : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr float sPunchDegrees = 16.0f;  // about z
    static constexpr float sPeriod = 1.0f;         // seconds
    static constexpr int sVibrato = 10;
    static constexpr float sElasticity = 1.0f;
};
