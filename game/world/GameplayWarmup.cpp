/*
 * Turns the player's equipment into a list of step keys and loads them one per frame in a routine.
 * Run compares the equipment's signature with the last one, stops the old routine and starts Walk
 * on the list from Steps. Walk passes each key not yet warmed to Perform, which picks the loader
 * by the key's prefix. The runner, routine handle, signature and warmed set are static, so one
 * warm-up is tracked at a time and new equipment replaces it.
 */
#include "game/world/GameplayWarmup.h"

#include <algorithm>

#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Component.h"
#include "engine/core/HostStatics.h"
#include "engine/core/Parse.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Templates.h"
#include "game/app/kit/UiAtlas.h"
#include "game/data/MotorcycleCatalog.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/SoundTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/riders/HitEffectCatalog.h"
#include "game/world/ThemePacks.h"
#include "game/world/WeaponResources.h"

namespace {

constexpr std::string_view sAtlas = "atlas:";
constexpr std::string_view sAudio = "audio:";
constexpr std::string_view sLoad = "load:";
constexpr std::string_view sEffect = "effect:";

// Keeps the order of first adding, which is the order of loading; a repeat is found by a linear
// search and dropped.
class StepList {
public:
    void Add(std::string_view kind, std::string_view argument) {
        if (argument.empty()) return;
        std::string key = std::string(kind) + std::string(argument);
        if (std::ranges::find(mSteps, key) == mSteps.end()) mSteps.push_back(std::move(key));
    }
    // The name is tested before the folder goes in front: "Effect/ITO/" alone is not empty and
    // would pass the test in Add.
    void AddIto(std::string_view name) {
        if (!name.empty()) Add(sEffect, "Effect/ITO/" + std::string(name));
    }
    void AddSound(const std::shared_ptr<SoundTemplate>& row) {
        if (row) Add(sAudio, row->ClipPath);
    }
    std::vector<std::string> Take() { return std::move(mSteps); }

private:
    std::vector<std::string> mSteps;
};

}  // namespace

// A key left in the warmed set would make Walk skip its load in the next host.
const bool GameplayWarmup::sResetRegistered = HostStatics::Add([] {
    sWarmed.clear();
    sRunner = nullptr;
    sRoutine = {};
    sSignature.clear();
});

// Has four bars with or without a weapon, so the parts keep their places: keys "m" and "w", trail
// "t", hit effect "h" and tyre effect "d" give "m|w|t|h|d", and without the weapon "m||||d".
std::string GameplayWarmup::Signature(const std::shared_ptr<MotorcycleTemplate>& motorcycle,
                                      const std::shared_ptr<WeaponTemplate>& weapon,
                                      const std::string& defaultTireEffect) {
    std::string signature = motorcycle ? motorcycle->key : std::string();
    signature += '|';
    if (weapon) {
        const auto trails = WeaponResources::SlashTrails(weapon, false);
        signature += weapon->key + '|';
        // Only the first trail counts; a weapon without trails is told apart by its attack effect.
        signature += trails.empty() ? weapon->attackEffect : std::string(trails.front());
        signature += '|' + HitEffectCatalog::ResolveHitEffect(weapon);
    } else {
        signature += "||";  // no weapon: no trail and no hit effect either
    }
    return signature + '|' + defaultTireEffect;
}

std::vector<std::string> GameplayWarmup::Steps(const std::shared_ptr<MotorcycleTemplate>& motorcycle,
                                               const std::shared_ptr<WeaponTemplate>& weapon,
                                               const std::string& defaultTireEffect) {
    StepList steps;
    for (std::string_view atlas : {"UI/motor", "UI/arms", "UI/game"}) {
        // The key carries the atlas type as a number, which Perform casts back to
        // UiAtlas::AtlasType: the steps come out as "atlas:1", "atlas:2", "atlas:0".
        const int type = atlas == "UI/motor" ? 1 : atlas == "UI/arms" ? 2 : 0;
        steps.Add(sAtlas, std::to_string(type));
    }
    for (std::string_view path : {"UI/Prefabs_1/Game/DamageFlyNumber", "UI/Prefabs_1/Game/CurrencyFlyNumber",
                                  "UI/InGamePauseResources"})
        steps.Add(sLoad, path);
    steps.AddSound(SoundTemplate::Find("1007"));
    if (weapon) {
        steps.AddSound(weapon->sound);
        steps.AddIto(weapon->attackEffect);
        // The fish family's trail is left to its first swing.
        for (std::string_view trail : WeaponResources::SlashTrails(weapon, false))
            steps.AddIto(trail);
        steps.AddIto(HitEffectCatalog::ResolveHitEffect(weapon));
    }
    if (motorcycle) {
        steps.AddIto(MotorcycleCatalog::ResolveAccelerateEffect(motorcycle));
        // These two go in as they stand, without the "Effect/ITO/" folder that AddIto puts before
        // a bare name.
        steps.Add(sEffect, motorcycle->tireTrace);
        steps.Add(sEffect, motorcycle->trailEffect);
    }
    steps.AddIto(defaultTireEffect);
    for (std::string_view name : SharedItoEffects)
        steps.AddIto(name);
    return steps.Take();
}

bool GameplayWarmup::IsWarming() {
    return sRoutine && sRunner && sRunner->world().routines().IsRunning(sRoutine);
}

void GameplayWarmup::Run(Component* runner, const std::shared_ptr<MotorcycleTemplate>& motorcycle,
                         const std::shared_ptr<WeaponTemplate>& weapon,
                         const std::string& defaultTireEffect) {
    (void)sResetRegistered;
    // A missing runner returns before Stop, so a warm-up already under way goes on.
    if (!runner || !Ref<Component>(runner)) return;
    std::string signature = Signature(motorcycle, weapon, defaultTireEffect);
    // The signature alone is not enough, as it outlives Stop and the end of the walk. The same
    // equipment, once stopped, starts again and goes on with the steps not yet marked.
    if (signature == sSignature && IsWarming()) return;
    // Must come before sRunner changes: the old routine has to be stopped on the component that
    // started it.
    Stop();
    sRunner = runner;
    sSignature = std::move(signature);
    sRoutine = runner->StartRoutine(Walk(Steps(motorcycle, weapon, defaultTireEffect)));
}

void GameplayWarmup::Stop() {
    if (sRunner && sRoutine) sRunner->StopRoutine(sRoutine);
    sRoutine = {};
}

// Takes the list by value so that it lives in the coroutine's frame; a reference to the caller's
// temporary would dangle after the first wait.
Routine GameplayWarmup::Walk(std::vector<std::string> steps) {
    for (const std::string& step : steps) {
        if (sWarmed.contains(step)) continue;  // costs no frame
        // Marked first: a load that fails is not retried.
        sWarmed.insert(step);
        Perform(step);
        // Waits only after a step that was performed: with ten steps of which four are warmed, the
        // walk waits six times.
        co_await NextFrame();
    }
    sRoutine = {};
}

void GameplayWarmup::Perform(std::string_view step) {
    Resources& resources = World::Current().Service<Resources>();
    if (step.starts_with(sAtlas)) {
        const int type = Parse::IntOr(step.substr(sAtlas.size()), 0);
        UiAtlas::GetSprite(UiAtlas::AtlasType(type), "_warmup");
    } else if (step.starts_with(sAudio)) {
        resources.Load<AudioClipAsset>(step.substr(sAudio.size()));
    } else if (step.starts_with(sLoad)) {
        resources.Load<Resource>(step.substr(sLoad.size()));
    } else if (step.starts_with(sEffect)) {
        const std::string_view path = step.substr(sEffect.size());
        // The theme packs are asked first, and the general template load runs only when they give
        // nothing.
        if (!ThemePacks::LoadTemplate(path)) Templates::Load(path);
    }
}
