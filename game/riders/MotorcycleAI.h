#pragma once
#include <memory>
#include <set>
#include <string>

#include "engine/core/Ref.h"
#include "game/riders/Motorcycle.h"

class AITemplate;
class MotorcycleHost;
class MotorcycleTemplate;
class WeaponTemplate;

/// A rival rider.
class MotorcycleAI : public Motorcycle {
public:
    /// The player's motorcycle, set by the map's registration; none while there is no host.
    Ref<MotorcycleHost> host;

    /// Creates a rival at the world position on a motorcycle chosen for its row and registers
    /// it with the map. An empty skin path means the default skin; no weapon is allowed.
    static MotorcycleAI* Create(GameWorldMap* map, const std::shared_ptr<AITemplate>& row,
                                const Vec3& worldPosition, const std::string& skinPath,
                                const std::shared_ptr<WeaponTemplate>& weapon);
    /// Forgets which models rivals have used, so the rivals of a new level get distinct ones.
    static void BeginUniqueSpawn();
    /// The motorcycle row for a rival: a random one of the row's list; without a list, the
    /// first unused model of the first ten motorcycle rows from a random start. Null only
    /// when the motorcycle table is empty.
    static std::shared_ptr<MotorcycleTemplate> ResolveMotorcycle(const std::shared_ptr<AITemplate>& row);

    /// The driving model's set-up; rivals ride in group 1.
    void Init(GameWorldMap* map) override;
    void Play() override;
    /// Leaves the race: at once when the host is more than 5 m ahead, else after 5 s.
    void Stop() override;

    const std::shared_ptr<AITemplate>& aiRow() const { return mRow; }
    const std::shared_ptr<MotorcycleTemplate>& motorcycleRow() const { return mMotorcycle; }
    const std::string& skinPath() const { return mSkinPath; }
    const std::shared_ptr<WeaponTemplate>& weapon() const { return mWeapon; }
    float waitingDistance() const { return mWaitingDistance; }  // metres

    static constexpr int sUniqueModelRows = 10;
    static constexpr float sLeaveAtOnceGap = 5.0f;  // metres the host leads by
    static constexpr float sLeaveDelay = 5.0f;      // seconds

private:
    std::shared_ptr<AITemplate> mRow;
    std::shared_ptr<MotorcycleTemplate> mMotorcycle;
    std::string mSkinPath;
    std::shared_ptr<WeaponTemplate> mWeapon;
    float mWaitingDistance = 0.0f;

    static inline std::set<std::string> sUsedPrefabs;  // models rivals took since BeginUniqueSpawn
    static const bool sResetRegistered;                // forgotten with every host
};
