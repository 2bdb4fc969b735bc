#pragma once
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "game/riders/Motorcycle.h"

class Collider;
class Collision;
class MotorcycleTemplate;

/// The player's motorcycle. On top of the shared driving model it turns contacts into race
/// events: rams on rivals, obstacles, deadly obstacles and a boss level's rocket pickup. Its
/// presence on a rigid body's object is what tells the player apart from the rivals.
class MotorcycleHost : public Motorcycle {
public:
    /// A ram on a rival faster than 4 m/s; the squared length of the knock given (m²/s²).
    Event<float> onStrikeAI;
    Event<> onHitObstacle;
    Event<> onHitDeadlyObstacle;
    /// The pickup's collider, already disabled.
    Event<Collider*> onGetRocket;

    /// Creates the player's motorcycle of the row at the world position and registers it with
    /// the map. Without a row it is a stand-in body with no driving model. Throws what the map's
    /// registration throws (a second host); nothing is left behind then.
    static MotorcycleHost* Create(const std::shared_ptr<MotorcycleTemplate>& row, int upgradeLevel,
                                  GameWorldMap* map, const std::string& defaultTyreEffect, bool enableStamp,
                                  const Vec3& worldPosition);

    /// Applies the player's steering sensitivity.
    void Play() override;
    /// Brakes harder each time: the brake torque doubles with every call.
    void Stop() override;

    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

    const std::shared_ptr<MotorcycleTemplate>& motorcycleRow() const { return templateRow; }
    int upgradeLevel() const { return mUpgradeLevel; }
    const std::string& defaultTyreEffect() const { return defaultTireEffectName; }
    bool groundStamps() const { return mGroundStamps; }

    static constexpr float sStoppedDrag = 1.0f;
    static constexpr float sRamSpeedSqr = 16.0f;      // (m/s)²
    static constexpr float sRamMaxSideKnock = 12.0f;  // m/s
    static constexpr float sRamMaxSteer = 1.5f;       // metres of targetX

private:
    static void Register(MotorcycleHost* host, GameWorldMap* map);

    int mUpgradeLevel = 0;
    bool mGroundStamps = false;
};
