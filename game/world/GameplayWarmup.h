#pragma once
#include <array>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

class Component;
class MotorcycleTemplate;
class WeaponTemplate;

/// Loads ahead of need, one resource per frame, what the first seconds of play would load on the
/// spot: the interface atlases, the fly numbers and pause resources, a sound, and the effects and
/// sounds of the player's motorcycle and weapon. Remembers for the process which steps it did,
/// so a later warm-up skips them without spending a frame. Holds nothing it loads: the
/// resource store keeps it.
class GameplayWarmup {
public:
    GameplayWarmup() = delete;

    static constexpr std::array<std::string_view, 6> SharedItoEffects = {
        "wudi", "shieldrotating", "shieldbroken", "pengzhuang01", "SmokeDarkSoftTrail", "levelup"};

    /// Starts warming on the runner, unless the same equipment is warming already. Any row may
    /// be null.
    static void Run(Component* runner, const std::shared_ptr<MotorcycleTemplate>& motorcycle,
                    const std::shared_ptr<WeaponTemplate>& weapon, const std::string& defaultTireEffect);
    /// Stops the running warm-up; the signature stays.
    static void Stop();
    /// "motorcycle key|weapon key|slash trail|hit effect|tyre effect"; an absent row gives
    /// empty parts.
    static std::string Signature(const std::shared_ptr<MotorcycleTemplate>& motorcycle,
                                 const std::shared_ptr<WeaponTemplate>& weapon,
                                 const std::string& defaultTireEffect);
    /// The step keys of a warm-up, in order, without repeats: "atlas:N", "load:PATH",
    /// "audio:PATH" and "effect:PATH".
    static std::vector<std::string> Steps(const std::shared_ptr<MotorcycleTemplate>& motorcycle,
                                          const std::shared_ptr<WeaponTemplate>& weapon,
                                          const std::string& defaultTireEffect);

    /// A warm-up is running.
    static bool IsWarming();
    static bool IsWarmed(std::string_view step) { return sWarmed.contains(step); }

private:
    static Routine Walk(std::vector<std::string> steps);
    static void Perform(std::string_view step);

    static inline std::set<std::string, std::less<>> sWarmed;  // steps done in this process
    static inline Ref<Component> sRunner;
    static inline RoutineHandle sRoutine;
    static inline std::string sSignature;
    static const bool sResetRegistered;  // a fresh host is a fresh process
};
