#pragma once
#include <memory>
#include <string>

#include "game/riders/Motorcycle.h"

class MotorcycleTemplate;

/// The player's motorcycle. Its presence on a rigid body's object is what tells the player
/// apart from the rivals (gems look for it).
class MotorcycleHost : public Motorcycle {
public:
    /// Creates the player's motorcycle at the world position and registers it with the map.
    /// Throws what the map's registration throws (a second host); nothing is left behind then.
    static MotorcycleHost* Create(const std::shared_ptr<MotorcycleTemplate>& row, int upgradeLevel,
                                  GameWorldMap* map, const std::string& defaultTyreEffect, bool groundStamps,
                                  const Vec3& worldPosition);

    void Stop() override;

    const std::shared_ptr<MotorcycleTemplate>& motorcycleRow() const { return mRow; }
    int upgradeLevel() const { return mUpgradeLevel; }
    const std::string& defaultTyreEffect() const { return mDefaultTyreEffect; }
    bool groundStamps() const { return mGroundStamps; }

    static constexpr float sStoppedDrag = 1.0f;

private:
    std::shared_ptr<MotorcycleTemplate> mRow;
    int mUpgradeLevel = 0;
    std::string mDefaultTyreEffect;  // under "Effect/ITO/"
    bool mGroundStamps = false;
};
