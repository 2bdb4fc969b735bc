/*
 * Warms shop assets in coroutines, one step after another. Both entry routines take the item
 * kind's atlas and the upgrade panel first, then the item's own assets. Each step that gets as far
 * as loading records its key in the shared sWarmed set beforehand, so later calls for that key
 * return at once.
 */
#include "game/shop/ShopTransitionWarmup.h"

#include "engine/audio/AudioClipAsset.h"
#include "engine/core/HostStatics.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/SoundTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/world/WeaponResources.h"

// The callback empties the set, after which the same assets can be warmed again.
const bool ShopTransitionWarmup::sResetRegistered = HostStatics::Add([] { sWarmed.clear(); });

// Taken by value: the coroutine frame then owns the pointer across the awaits, even if the
// caller's copy is gone.
Routine ShopTransitionWarmup::ForMotorcycle(std::shared_ptr<MotorcycleTemplate> motorcycle) {
    (void)sResetRegistered;
    co_await WarmAtlas(UiAtlas::AtlasType::motor);
    co_await WarmLoad(sUpgradePanelPath);
    if (motorcycle && !motorcycle->prefabPath.empty()) co_await WarmLoad(motorcycle->prefabPath);
}

Routine ShopTransitionWarmup::ForWeapon(std::shared_ptr<WeaponTemplate> weapon) {
    co_await WarmAtlas(UiAtlas::AtlasType::arms);
    co_await WarmLoad(sUpgradePanelPath);
    // Without a weapon the atlas and the panel are still warmed.
    if (!weapon) co_return;
    co_await WarmLoad(WeaponResources::PreviewPath(weapon));
    if (weapon->sound) co_await WarmAudio(weapon->sound->key);
}

Routine ShopTransitionWarmup::WarmAtlas(UiAtlas::AtlasType kind) {
    const std::string key = "atlas:" + std::to_string(int(kind));
    if (!sWarmed.insert(key).second) co_return;
    // Asking for any sprite loads the atlas; the answer itself is of no use.
    (void)UiAtlas::GetSprite(kind, sAtlasProbeSprite);
    co_await NextFrame();
}

Routine ShopTransitionWarmup::WarmLoad(std::string path) {
    // The key goes in before the load, so a second call for a path still loading returns without
    // waiting for it.
    if (path.empty() || !sWarmed.insert(path).second) co_return;
    // The store's cache keeps the loaded asset ready; nothing here holds it.
    const ResourceRequest<ObjectTemplate> request =
        World::Current().Service<Resources>().LoadAsync<ObjectTemplate>(path);
    while (!request.IsDone())
        co_await NextFrame();
}

Routine ShopTransitionWarmup::WarmAudio(std::string soundKey) {
    if (soundKey.empty()) co_return;
    const std::shared_ptr<SoundTemplate> row = SoundTemplate::Find(soundKey);
    if (!row || row->ClipPath.empty()) co_return;
    // Keyed by clip, not by sound key, so two sounds that share a clip load it once.
    if (!sWarmed.insert("audio:" + row->ClipPath).second) co_return;
    const ResourceRequest<AudioClipAsset> request =
        World::Current().Service<Resources>().LoadAsync<AudioClipAsset>(row->ClipPath);
    while (!request.IsDone())
        co_await NextFrame();
}
