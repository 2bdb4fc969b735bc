#pragma once
#include <cstdint>
#include <string>
#include <string_view>

/// One purchasable item of the shop: its key, its saved owned flag and upgrade level.
// TODO(shop): the rest of the item model (prices, unlocks, Get, Upgrade, WatchAds, events); for
// now what the race scene reads: the key, the kind, the level and the highest level.
class ShopData {
public:
    enum class ItemType { weapon = 0, motor = 1 };

    static constexpr std::string_view ItemTypeName(ItemType type) {
        return type == ItemType::weapon ? "weapon" : type == ItemType::motor ? "motor" : "";
    }

    virtual ~ShopData() = default;

    virtual ItemType type() const = 0;
    /// The kind's name and the key ("motor1001"); the item's saved keys are built from it.
    std::string id() const { return std::string(ItemTypeName(type())) + mKey; }
    const std::string& key() const { return mKey; }
    int32_t index() const { return mIndex; }
    /// Owned (saved under id, 1 = owned).
    bool getted() const;
    /// Upgrade level, 1 to maxLevel (saved under id + "level").
    int32_t level() const;
    int32_t maxLevel() const { return mMaxLevel; }

protected:
    ShopData(std::string key, int32_t index, int32_t maxLevel)
        : mKey(std::move(key)), mIndex(index), mMaxLevel(maxLevel < 1 ? 1 : maxLevel) {}

private:
    std::string mKey;
    int32_t mIndex = 0;
    int32_t mMaxLevel = 1;
};
