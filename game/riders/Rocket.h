#pragma once
#include "engine/core/Component.h"

/// The rocket pickup on a jumping platform; the race scene moves it onto the rider at the
/// start of a hang time.
class Rocket : public Component {
public:
    /// Gives its node the launcher look and lights it with the "RayLight" effect.
    void OnCreate() override;

    static constexpr const char* sGlowEffect = "RayLight";
};
