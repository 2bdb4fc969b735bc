#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Sprite.h"

class SpriteAtlas;

/// Interface sprites by name across the game's three atlases, then loose textures under
/// "UI/". Every answer is cached for the run (reset with a fresh host), so a view that asks
/// for the same icon each time it renders neither searches again nor makes a new sprite.
/// Main thread only.
class UiAtlas {
public:
    /// The member's name is the atlas asset's name under "UI/".
    enum class AtlasType { game = 0, motor = 1, arms = 2 };

    UiAtlas() = delete;

    /// Null for an empty name or one found nowhere; a miss searches again next time.
    static SpriteHandle GetSprite(std::string_view name);
    /// The sprite of that name in one atlas; null when the atlas or the sprite is missing.
    static SpriteHandle GetSprite(AtlasType kind, std::string_view name);

    static std::string_view AtlasName(AtlasType kind);

private:
    struct SpriteAtlasInfo {
        std::shared_ptr<SpriteAtlas> spriteAtlas;  // null when it did not load: stays so for the run
        std::map<std::string, SpriteHandle, std::less<>> sprites;  // misses stored as null
    };

    static constexpr AtlasType sLookupOrder[] = {AtlasType::game, AtlasType::motor, AtlasType::arms};

    static inline std::map<AtlasType, SpriteAtlasInfo> sAtlas;
    static inline std::map<std::string, SpriteHandle, std::less<>> sLookup;
    static const bool sResetRegistered;
};
