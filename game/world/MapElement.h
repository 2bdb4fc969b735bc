#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "game/world/MapElementType.h"

class LevelMapEntry;

/// Base of everything a level file places on the road. The map instantiates the element's
/// template, lets it read its own keys (Serialize), activates it once the player comes
/// within range (Enter) and destroys it once the player has left it behind (refz).
class MapElement : public Component {
public:
    /// Set when activated; kinds clear it when the element is used up.
    bool isRunning = false;

    virtual MapElementType type() const = 0;
    /// The resource folder of the kind's templates, ending in "/"; the writer puts the
    /// object's name after it.
    virtual std::string resPathPrefix() const = 0;
    /// Local z (metres) the retirement walk compares with the player's.
    virtual float refz() const;
    virtual void Enter();
    /// Reads "px" and "pz" (reals) into the local position (px, 0, pz). Throws with the
    /// entry's description on a missing key or a number of the wrong kind.
    virtual void Serialize(const LevelMapEntry& entry);
    /// "path", "px" and "pz", as the file format wants them.
    virtual nlohmann::ordered_json ToJson() const;

protected:
    /// "path" = prefix + object name.
    nlohmann::ordered_json PathJson() const;
};
