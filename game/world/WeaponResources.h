#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AITemplate;
class WeaponTemplate;

/// The resource paths a weapon row needs loaded before it can be shown or equipped, and the
/// rivals' weapon picks that rest on them.
class WeaponResources {
public:
    WeaponResources() = delete;

    /// Preview model of a weapon without a model path.
    static constexpr const char* ShoesPreview = "Entities/Dress/Weapon_1/08/weapon_08";
    /// The one weapon shown in the shop with a separate preview model.
    static constexpr const char* BananaGameplay = "Entities/Dress/Weapon_1/17/weapon_17";
    static constexpr const char* BananaShowcase = "Entities/Dress/Weapon_1/17/weapon_17_showcase";

    /// In order, without repeats: the model (the preview model in preview mode); outside preview
    /// also the attack effect, the hit effect and the trail of every slash family the row
    /// belongs to. Throws std::invalid_argument naming "weapon" for a null row.
    static std::vector<std::string> Paths(const std::shared_ptr<WeaponTemplate>& weapon, bool preview);
    /// The shop's preview model; ShoesPreview for no row or no model path.
    static std::string PreviewPath(const std::shared_ptr<WeaponTemplate>& weapon);
    /// Appends "Effect/ITO/" + name unless the name is empty or the path is listed already.
    static void AddEffect(std::vector<std::string>& paths, std::string_view name);
    /// Every path of Paths loads as an object template, asked of the store each time; false
    /// for no weapon.
    static bool IsReady(const std::shared_ptr<WeaponTemplate>& weapon, bool preview);
    /// Trail effect names of the slash families the row belongs to, in the families' order;
    /// the fish family's trail only when asked for.
    static std::vector<std::string_view> SlashTrails(const std::shared_ptr<WeaponTemplate>& weapon,
                                                     bool includeFish);

    /// One weapon per rival row, drawn from its pool; empty for no rows. Throws
    /// InvalidOperation "NPC weapon pool is empty at " + i for a missing row or an empty pool.
    /// Readiness is not tested here.
    static std::vector<std::shared_ptr<WeaponTemplate>>
    PlanNpcWeapons(const std::vector<std::shared_ptr<AITemplate>>* rows);
    static std::vector<std::shared_ptr<WeaponTemplate>>
    PlanNpcWeapons(const std::vector<std::shared_ptr<AITemplate>>& rows) {
        return PlanNpcWeapons(&rows);
    }
    /// A ready member of the rival's pool, repeats weighing more; throws InvalidOperation
    /// "Prepare NPC weapon resources before spawning: " + key when none is ready.
    static std::shared_ptr<WeaponTemplate> ChooseReadyNpcWeapon(const std::shared_ptr<AITemplate>& row);
};
