/*
 * Loads an item's saved state and carries out its grants, video counts and upgrades. Get and
 * Upgrade save first, then raise their event and track last, so listeners find the change already
 * stored.
 */
#include "game/data/ShopData.h"

#include <algorithm>

#include "engine/prefs/Prefs.h"
#include "game/data/GameManager.h"
#include "game/data/ThemeManager.h"
#include "game/data/tables/QualityTemplate.h"

// mId must be initialized before mKey, which moves the key text away; the members' declaration
// order ensures it.
ShopData::ShopData(Fields fields)
    : mIndex(fields.index), mId(std::string(ItemTypeName(fields.type)) + fields.key),
      mKey(std::move(fields.key)), mQuality(std::move(fields.quality)), mActivityGet(fields.activityGet),
      mUnlockLevel(fields.unlockLevel), mGetGemPrice(fields.getGemPrice), mGetAdsTimes(fields.getAdsTimes),
      mMaxLevel(fields.maxLevel) {
    // The inner max keeps the clamp range valid when the highest level is 0. A saved 9 with a
    // highest level of 5 loads as 5.
    mLevel = std::clamp(Prefs::GetInt(mId + "level", 1), 1, std::max(1, mMaxLevel));
    // Free items are owned from the start and save nothing.
    mGetted = (mGetGemPrice != 0 || mGetAdsTimes != 0) ? Prefs::GetInt(mId, 0) == 1 : true;
}

bool ShopData::unlock() const {
    return mGetted || ThemeManager::Instance().playTimes() >= mUnlockLevel;
}

void ShopData::Get(const std::string& source) {
    Prefs::SetInt(mId, 1);
    Prefs::Save();
    mGetted = true;
    onGetted.Raise(this, source);
    GameManager::TrackGetEqu(type(), mKey, mQuality.get(), source);
}

void ShopData::WatchAds() {
    setWatchAdsTimes(watchAdsTimes() + 1);
    onWatchAds.Raise();
}

void ShopData::Upgrade(const std::string& site) {
    if (mLevel >= mMaxLevel) return;
    ++mLevel;
    Prefs::SetInt(mId + "level", mLevel);
    Prefs::Save();
    // Refreshes the attributes before the event, so listeners see those of the new level.
    OnLevelUpdate();
    onUpgraded.Raise(this);
    EventParameters fields = EventParameters::object();
    fields["type"] = "upgrade";
    fields["equ_id"] = mKey;
    fields["equ_position"] = std::string(ItemTypeName(type()));
    fields["equ_qua"] = mQuality ? mQuality->level : 0;
    fields["equ_lev"] = mLevel;
    fields["site"] = site;
    GameManager::Track("gt_equ_growup", std::move(fields));
}
