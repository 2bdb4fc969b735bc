#pragma once
#include <memory>
#include <set>
#include <string>

#include "engine/time/Routine.h"
#include "game/app/kit/UiAtlas.h"

class MotorcycleTemplate;
class WeaponTemplate;

/// Loads what a shop needs first before the lobby opens it, so the shop does not stall on its
/// first frames: the item kind's atlas, the upgrade panel's layout, the item's model and, for a
/// weapon, its sound. Each asset is loaded at most once per process; a failed load is not tried
/// again and the shop then loads what it needs itself.
class ShopTransitionWarmup {
public:
    ShopTransitionWarmup() = delete;

    static constexpr const char* sUpgradePanelPath = "UI/Prefabs_1/Popup2/EquipmentUpgradePanel";
    static constexpr const char* sAtlasProbeSprite = "_warmup";

    /// Warms the race model, not the garage's showcase model: the race needs it right after.
    static Routine ForMotorcycle(std::shared_ptr<MotorcycleTemplate> motorcycle);
    static Routine ForWeapon(std::shared_ptr<WeaponTemplate> weapon);
    static Routine WarmAtlas(UiAtlas::AtlasType kind);
    static Routine WarmLoad(std::string path);
    static Routine WarmAudio(std::string soundKey);

    /// Keys of what was warmed: "atlas:N", a resource path, "audio:" + clip path.
    static const std::set<std::string>& warmed() { return sWarmed; }

private:
    static inline std::set<std::string> sWarmed;
    static const bool sResetRegistered;
};
