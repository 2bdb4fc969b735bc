/*
 * Works out what level n will need, then fetches and checks it in the background so that the
 * change of level can wait for it. GetPlan keeps one cached plan, and Prepare works on that shared
 * object and leaves either ready or an error there. Ensure watches the plan's running flag frame
 * by frame and offers a retry after a failure. Because Prefetch and Ensure go through the same
 * plan, an Ensure that comes while a Prefetch is running joins it and starts no second run.
 */
#include "game/world/NextLevelPreparation.h"

#include <set>

#include "engine/core/HostStatics.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/data/Theme.h"
#include "game/data/ThemeManager.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/data/tables/ThemeTemplate.h"
#include "game/riders/AppearanceCatalog.h"
#include "game/world/ThemePackCover.h"
#include "game/world/ThemePacks.h"
#include "game/world/WeaponResources.h"

namespace {

// However Prepare ends (done, failed or stopped with its object), the plan stops running.
struct RunningFlag {
    explicit RunningFlag(NextLevelPreparation::Plan& plan) : plan(plan) { plan.running = true; }
    ~RunningFlag() { plan.running = false; }
    // A reference, so the plan must outlive the flag. In Prepare the plan is a by-value coroutine
    // parameter, which is destroyed after the locals.
    NextLevelPreparation::Plan& plan;
};

// Works on a copy, so the cached plan keeps the rivals' weapons only. Three rivals give three
// entries, or four with a player weapon; a null one adds nothing.
std::vector<std::shared_ptr<WeaponTemplate>> WithPlayerWeapon(const NextLevelPreparation::Plan& plan,
                                                              const std::shared_ptr<WeaponTemplate>& weapon) {
    std::vector<std::shared_ptr<WeaponTemplate>> weapons = plan.weapons;
    if (weapon) weapons.push_back(weapon);
    return weapons;
}

}  // namespace

const bool NextLevelPreparation::sResetRegistered = HostStatics::Add([] { sInstance = nullptr; });

NextLevelPreparation* NextLevelPreparation::Instance() {
    (void)sResetRegistered;
    // The Ref is tested on each call, so once it reads as empty the next call makes a new object.
    if (!sInstance) {
        World& world = World::Current();
        SceneObject* object = world.CreateObject(sObjectName);
        world.KeepAcrossLoads(object);
        sInstance = object->AddComponent<NextLevelPreparation>();
    }
    return sInstance.Get();
}

std::shared_ptr<NextLevelPreparation::Plan> NextLevelPreparation::GetPlan(int32_t n) {
    NextLevelPreparation* self = Instance();
    const ThemeManager& themes = ThemeManager::Instance();
    const std::shared_ptr<LevelTemplate> level = themes.LevelAt(n);
    // Rows are compared by pointer, so a different row object under the same number makes a new
    // plan. A Prepare still busy with the replaced plan holds it by shared_ptr and reports to that
    // one, not to the new one.
    if (self->mPlan && self->mPlan->index == n && self->mPlan->level == level) return self->mPlan;

    auto plan = std::make_shared<Plan>();
    plan->index = n;
    plan->level = level;
    if (const auto theme = themes.ThemeAt(n); theme && theme->themeTemplate())
        plan->skybox = theme->themeTemplate()->skybox;
    // A missing level asks for zero skins and passes a null rival list.
    plan->skins = AppearanceCatalog::PlanNpcSkins(level ? int(level->aiList.size()) : 0, n == 0);
    plan->weapons = WeaponResources::PlanNpcWeapons(level ? &level->aiList : nullptr);
    self->mPlan = plan;
    return plan;
}

void NextLevelPreparation::Prefetch(int32_t n, std::shared_ptr<MotorcycleTemplate> motorcycle,
                                    std::shared_ptr<WeaponTemplate> weapon) {
    PrefetchWith(ThemePacks::RemoteEnabled, n, std::move(motorcycle), std::move(weapon));
}

void NextLevelPreparation::PrefetchWith(bool remoteEnabled, int32_t n,
                                        std::shared_ptr<MotorcycleTemplate> motorcycle,
                                        std::shared_ptr<WeaponTemplate> weapon) {
    if (!remoteEnabled) return;
    const auto plan = GetPlan(n);
    // A failed plan has neither flag set, so another Prefetch starts it again.
    if (plan->running || plan->ready) return;
    NextLevelPreparation* self = Instance();
    self->StartRoutine(self->Prepare(plan, std::move(motorcycle), std::move(weapon)));
}

Routine NextLevelPreparation::Ensure(int32_t n, std::shared_ptr<MotorcycleTemplate> motorcycle,
                                     std::shared_ptr<WeaponTemplate> weapon) {
    return EnsureWith(ThemePacks::RemoteEnabled, n, std::move(motorcycle), std::move(weapon));
}

Routine NextLevelPreparation::EnsureWith(bool remoteEnabled, int32_t n,
                                         std::shared_ptr<MotorcycleTemplate> motorcycle,
                                         std::shared_ptr<WeaponTemplate> weapon) {
    if (!remoteEnabled) co_return;
    for (;;) {
        const auto plan = GetPlan(n);
        // The plan is looked up anew on each turn, so a retry follows the current level row. The
        // motorcycle and weapon are copied, not moved, because a later turn may need them again.
        if (!plan->running && !plan->ready) {
            NextLevelPreparation* self = Instance();
            self->StartRoutine(self->Prepare(plan, motorcycle, weapon));
        }
        // Relies on Prepare having set running by the time StartRoutine returns; otherwise control
        // would fall through to the retry below.
        while (plan->running)
            co_await NextFrame();
        if (plan->ready) {
            // The plan does not record the player's motorcycle or weapon, and an earlier Prefetch
            // may have checked other ones, so both are ensured again here.
            Routine vehicle = ThemePackCover::EnsureVehicle(motorcycle, false);
            co_await std::move(vehicle);
            Routine weapons = ThemePackCover::EnsureWeapons(WithPlayerWeapon(*plan, weapon), false, false);
            co_await std::move(weapons);
            ThemePackCover::Hide();
            co_return;
        }
        // The fallback text covers a Prepare that ended without an error of its own, such as one
        // stopped midway.
        std::string error = plan->error.empty() ? std::string("下一关资源准备失败，请重试") : plan->error;
        Routine retry = ThemePackCover::WaitForRetry(std::move(error));
        co_await std::move(retry);
        plan->error.clear();
    }
}

Routine NextLevelPreparation::Prepare(std::shared_ptr<Plan> plan,
                                      std::shared_ptr<MotorcycleTemplate> motorcycle,
                                      std::shared_ptr<WeaponTemplate> weapon) {
    RunningFlag running(*plan);
    plan->error.clear();
    // Arguments are made before each wait: temporaries inside an awaited call are not safe here.
    const std::shared_ptr<LevelTemplate> level = plan->level;
    std::string map = level ? level->resPath : std::string();
    const bool boss = level && level->type == LevelType::boss;
    // The three checks share this result. The first error in it skips the checks that follow and
    // becomes the plan's error.
    auto result = std::make_shared<ThemePacks::LoadResult>();
    Routine levelCheck = ThemePacks::EnsureLevel(std::move(map), boss, plan->skybox, plan->skins, result);
    co_await std::move(levelCheck);
    if (result->error.empty()) {
        Routine vehicleCheck = ThemePacks::EnsureVehicle(motorcycle, result);
        co_await std::move(vehicleCheck);
    }
    if (result->error.empty()) {
        Routine weaponCheck = ThemePacks::EnsureWeapons(WithPlayerWeapon(*plan, weapon), false, result);
        co_await std::move(weaponCheck);
    }
    if (!result->error.empty()) {
        plan->error = result->error;
        co_return;
    }
    if (!plan->skybox.empty()) {
        if (!ThemePacks::LoadSkybox(plan->skybox)) {
            plan->error = "下一关天空盒加载失败：" + plan->skybox;
            co_return;
        }
        co_await NextFrame();
    }
    std::set<std::string> checked;
    for (const std::string& skin : plan->skins) {
        // Rivals may share a skin: A, B, A checks A and B once each and waits two frames.
        if (!checked.insert(skin).second) continue;
        if (!ThemePacks::IsSkinReady(skin)) {
            plan->error = "下一关外观加载失败：" + skin;
            co_return;
        }
        co_await NextFrame();
    }
    // Reached only when everything passed. No wait follows before running is cleared, so a waiting
    // Ensure cannot see a finished plan that is not yet ready.
    plan->ready = true;
}
