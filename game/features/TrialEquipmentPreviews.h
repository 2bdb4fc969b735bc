#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

class ShopData;

/// Preview pictures of try-out items by model path, for items whose icon the atlas lacks.
/// Loaded once from "UI/TrialEquipmentPreviews" and kept for the run; a failed load is tried
/// again on the next call.
class TrialEquipmentPreviews {
public:
    static constexpr const char* sPath = "UI/TrialEquipmentPreviews";

    struct Entry {
        std::string prefabPath;  // an item model's resource path
        std::string sprite;      // the atlas sprite shown for it
    };

    std::vector<Entry> entries;

    /// The atlas sprite of `fallbackIcon` first, else the entry of the item's model path, else none.
    static SpriteHandle Resolve(const ShopData* data, const std::string& fallbackIcon);
    static SpriteHandle FindByPrefab(const std::string& prefabPath);
    /// The first entry whose path equals `prefabPath` exactly; none for an empty path.
    SpriteHandle Find(const std::string& prefabPath) const;

    static inline std::shared_ptr<TrialEquipmentPreviews> cached;

private:
    static const bool sResetRegistered;
};
