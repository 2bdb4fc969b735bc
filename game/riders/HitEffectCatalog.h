#pragma once
#include <memory>
#include <string>

class WeaponTemplate;

/// Which hit effect a weapon's strikes show.
class HitEffectCatalog {
public:
    HitEffectCatalog() = delete;

    /// A name under "Effect/ITO/": the row's own hitEffect unless empty or "hit", else
    /// "Drenmot_hit_02" for guns and "Drenmot_hit_01" for the rest (also for no row).
    static std::string ResolveHitEffect(const std::shared_ptr<WeaponTemplate>& weapon);
};
