#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

class LevelTemplate;
class MotorcycleTemplate;
class WeaponTemplate;

/// Plans a level's assets before it is played (its row, its theme's skybox, the rivals' skins and
/// weapons) and, with remote theme packs, would fetch and check them while the current level
/// runs and hold the change of level behind the readiness cover until they are ready. Packs are
/// off, so Ensure, the one call the game makes, ends at once and the object is never made.
class NextLevelPreparation final : public Component {
public:
    class Plan {
    public:
        int32_t index = 0;  // the completed-level count at which the level is played
        std::shared_ptr<LevelTemplate> level;
        std::string skybox;
        std::vector<std::string> skins;                        // one per rival row
        std::vector<std::shared_ptr<WeaponTemplate>> weapons;  // one per rival row
        bool running = false;
        bool ready = false;
        std::string error;
    };

    /// The one instance, on an object kept across scene loads; made on first use.
    static NextLevelPreparation* Instance();
    /// The plan of level number n, cached while the same level is asked for.
    static std::shared_ptr<Plan> GetPlan(int32_t n);
    static void Prefetch(int32_t n, std::shared_ptr<MotorcycleTemplate> motorcycle,
                         std::shared_ptr<WeaponTemplate> weapon);
    /// Awaited before the change of level: ends at once while remote packs are off.
    static Routine Ensure(int32_t n, std::shared_ptr<MotorcycleTemplate> motorcycle,
                          std::shared_ptr<WeaponTemplate> weapon);
    /// Fetches and checks the plan's assets, on this instance's routines.
    Routine Prepare(std::shared_ptr<Plan> plan, std::shared_ptr<MotorcycleTemplate> motorcycle,
                    std::shared_ptr<WeaponTemplate> weapon);

    // The same with the packs switch given, so that the branch the game never reaches runs in
    // tests.
    static void PrefetchWith(bool remoteEnabled, int32_t n, std::shared_ptr<MotorcycleTemplate> motorcycle,
                             std::shared_ptr<WeaponTemplate> weapon);
    static Routine EnsureWith(bool remoteEnabled, int32_t n, std::shared_ptr<MotorcycleTemplate> motorcycle,
                              std::shared_ptr<WeaponTemplate> weapon);

    static constexpr const char* sObjectName = "NextLevelPreparation";

private:
    static inline Ref<NextLevelPreparation> sInstance;
    static const bool sResetRegistered;  // a fresh host has no instance

    std::shared_ptr<Plan> mPlan;
};
