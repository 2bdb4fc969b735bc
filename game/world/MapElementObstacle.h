#pragma once
#include "game/world/MapElement.h"

/// A pile that waits kinematic and harmless until activated, then becomes fully physical;
/// retired only well behind the player, so the pieces it scatters stay in view.
class MapElementObstacle : public MapElement {
public:
    MapElementType type() const override { return MapElementType::Obstacle; }
    std::string resPathPrefix() const override { return "Entities/MapElement/Obstacle/"; }
    void OnCreate() override;
    void Serialize(const LevelMapEntry& entry) override;
    float refz() const override { return mRefz; }
    void Enter() override;

    /// How far past the obstacle its retirement z lies, in metres.
    static constexpr float sRetireAhead = 150.0f;

private:
    float mRefz = 0;  // local z, set when read
};
