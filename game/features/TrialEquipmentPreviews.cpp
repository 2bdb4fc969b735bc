/*
 * Finds a picture for a try-out item, first in the atlas by icon name and then in a list keyed by
 * model path. The list is loaded on the first lookup that needs it and shared through the static
 * cached pointer. A missing asset leaves that pointer null, so loading is tried again, while an
 * asset without a usable list is cached as empty.
 */
#include "game/features/TrialEquipmentPreviews.h"

#include "engine/core/HostStatics.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/Resources.h"
#include "game/app/kit/UiAtlas.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopDataWeapon.h"

// Hands HostStatics a callback that drops the cached list, so the next lookup after it runs loads
// the list anew.
const bool TrialEquipmentPreviews::sResetRegistered = HostStatics::Add([] { cached.reset(); });

namespace {

std::string ModelPath(const ShopData* data) {
    if (const auto* weapon = dynamic_cast<const ShopDataWeapon*>(data))
        return weapon->shopDataTemplate()->prefabPath;
    if (const auto* motor = dynamic_cast<const ShopDataMotorcycle*>(data))
        return motor->shopDataTemplate()->prefabPath;
    // A null item or one of another type has no model path; Find answers an empty path with no
    // sprite.
    return {};
}

std::shared_ptr<TrialEquipmentPreviews> LoadPreviews() {
    const auto asset = World::Current().Service<Resources>().Load<DataAsset>(TrialEquipmentPreviews::sPath);
    if (!asset) return nullptr;
    const auto& data = asset->data();
    auto previews = std::make_shared<TrialEquipmentPreviews>();
    const auto list = data.is_object() ? data.find("entries") : data.end();
    if (list == data.end() || !list->is_array()) {
        Log::Warning("[TrialEquipmentPreviews] \"{}\" has no entries list; no previews",
                     TrialEquipmentPreviews::sPath);
        // Returns an empty object rather than null, so it is cached and the warning is not
        // repeated on each lookup.
        return previews;
    }
    for (const auto& element : *list) {
        if (!element.is_object()) continue;
        TrialEquipmentPreviews::Entry entry;
        entry.prefabPath = element.value("prefabPath", "");
        entry.sprite = element.value("sprite", "");
        previews->entries.push_back(std::move(entry));
    }
    return previews;
}

}  // namespace

SpriteHandle TrialEquipmentPreviews::Resolve(const ShopData* data, const std::string& fallbackIcon) {
    const std::string path = ModelPath(data);
    // Despite its name, fallbackIcon is tried first; the list is consulted only when the atlas has
    // no such sprite.
    if (SpriteHandle sprite = UiAtlas::GetSprite(fallbackIcon)) return sprite;
    return FindByPrefab(path);
}

SpriteHandle TrialEquipmentPreviews::FindByPrefab(const std::string& prefabPath) {
    if (!cached) cached = LoadPreviews();
    if (!cached) return nullptr;
    return cached->Find(prefabPath);
}

SpriteHandle TrialEquipmentPreviews::Find(const std::string& prefabPath) const {
    if (prefabPath.empty()) return nullptr;
    for (const Entry& entry : entries)
        if (entry.prefabPath == prefabPath) return UiAtlas::GetSprite(entry.sprite);
    return nullptr;
}
