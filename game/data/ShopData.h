#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

class QualityTemplate;

/// One motorcycle or weapon of the shop: its saved owned flag and upgrade level, its price in
/// gems, the videos that unlock it and the level from which it is offered. The items never touch
/// the wallet: callers charge before or after they grant. Only the shop manager makes items.
class ShopData {
public:
    enum class ItemType { weapon = 0, motor = 1 };

    /// The kind's name in saved keys and tracking fields.
    static constexpr std::string_view ItemTypeName(ItemType type) {
        return type == ItemType::weapon ? "weapon" : type == ItemType::motor ? "motor" : "";
    }

    virtual ~ShopData() = default;
    ShopData(const ShopData&) = delete;
    ShopData& operator=(const ShopData&) = delete;

    Event<ShopData*, const std::string&> onGetted;  // (item, source)
    Event<ShopData*> onUpgraded;
    Event<> onWatchAds;

    int32_t index() const { return mIndex; }  // position in the manager's list of its kind
    void SetIndex(int32_t index) { mIndex = index; }
    const std::string& id() const { return mId; }  // "motor1001": the base of its saved keys
    const std::string& key() const { return mKey; }
    /// Null for a row without a quality row; tracked as quality 0.
    const std::shared_ptr<QualityTemplate>& quality() const { return mQuality; }
    bool activityGet() const { return mActivityGet; }  // an event grants it; never offered
    int32_t unlockLevel() const { return mUnlockLevel; }
    int32_t getGemPrice() const { return mGetGemPrice; }  // 0: not for gems
    int32_t getAdsTimes() const { return mGetAdsTimes; }  // 0: not by videos
    bool getted() const { return mGetted; }
    int32_t level() const { return mLevel; }  // 1..maxLevel
    int32_t maxLevel() const { return mMaxLevel; }

    virtual ItemType type() const = 0;
    /// Rewarded videos counted for the item's kind: one counter shared by every item of it.
    virtual int32_t watchAdsTimes() const = 0;
    virtual void setWatchAdsTimes(int32_t value) = 0;
    /// Coins from the current level to the next.
    virtual int32_t upgradeCoinCost() const = 0;
    /// Takes the attribute row of the current level.
    virtual void OnLevelUpdate() = 0;
    virtual std::string name() const = 0;
    virtual std::string nameMax() const = 0;

    /// Owned, or enough levels completed.
    bool unlock() const;
    bool isMaxLevel() const { return mLevel == mMaxLevel; }

    /// Makes the item owned: saves, notifies and tracks, also when it was owned already.
    /// `source`: "gem", "ad", "challenge" or "signin".
    void Get(const std::string& source);
    /// Counts one rewarded video for the item's kind.
    void WatchAds();
    /// One level up; nothing at all at the highest level. `site`: "shop" or "homepage".
    void Upgrade(const std::string& site);

protected:
    struct Fields {
        ItemType type;
        std::string key;
        int32_t index = 0;
        std::shared_ptr<QualityTemplate> quality;
        int32_t getGemPrice = 0;
        int32_t getAdsTimes = 0;
        int32_t unlockLevel = 0;
        int32_t maxLevel = 0;
        bool activityGet = false;
    };
    /// Reads the saved level (clamped into 1..maxLevel) and, for items with a price, the saved
    /// owned flag.
    explicit ShopData(Fields fields);

private:
    int32_t mIndex = 0;
    std::string mId;
    std::string mKey;
    std::shared_ptr<QualityTemplate> mQuality;
    bool mActivityGet = false;
    int32_t mUnlockLevel = 0;
    int32_t mGetGemPrice = 0;
    int32_t mGetAdsTimes = 0;
    bool mGetted = false;
    int32_t mLevel = 1;
    int32_t mMaxLevel = 0;
};
