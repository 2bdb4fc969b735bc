/*
 * Builds the shop's motorcycle and weapon items, tracks which of each is equipped, and picks items
 * to buy, recommend or lend. Instance() creates the manager on first use and runs Build, which
 * makes the items, orders the motorcycles and restores each selection from its saved key. The
 * vectors hold the shop order, while the maps find the same items by key. Searches that begin
 * after the equipped item start from its index(), so an index must match the item's position in
 * its vector. Video events return through a listener on each item and can grant items anywhere in
 * that list.
 */
#include "game/data/ShopManager.h"

#include <algorithm>

#include "engine/core/HostStatics.h"
#include "engine/core/InvalidOperation.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/prefs/Prefs.h"
#include "game/data/GameManager.h"
#include "game/data/MotorcycleCatalog.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/WeaponCatalog.h"
#include "game/data/tables/MainTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/WeaponTemplate.h"

namespace {

// Not owned, offered from the player's level on, and not held back for an event.
bool Recommendable(const ShopData* item) {
    return !item->getted() && item->unlock() && !item->activityGet();
}

template <class Item> using Items = std::vector<std::shared_ptr<Item>>;

// With the equipped item at index 2 of 6, positions 3 to 5 are tried in order, and an unowned item
// at 0 or 1 is not offered. Equipping the last item therefore gives null.
template <class Item>
std::shared_ptr<Item> FirstRecommendable(const Items<Item>& items, const Item* selected) {
    if (!selected) return nullptr;
    for (size_t i = size_t(selected->index()) + 1; i < items.size(); ++i)
        if (Recommendable(items[i].get())) return items[i];
    return nullptr;
}

// Matches are collected before the draw so that rejected items take no slot: with matches at
// positions 3 and 5, the draw is between two candidates.
template <class Item>
std::shared_ptr<Item> RandomRecommendable(const Items<Item>& items, const Item* selected) {
    if (!selected) return nullptr;
    Items<Item> candidates;
    for (size_t i = size_t(selected->index()) + 1; i < items.size(); ++i)
        if (Recommendable(items[i].get())) candidates.push_back(items[i]);
    if (candidates.empty()) return nullptr;
    return candidates[Random::Global().Index(candidates.size())];
}

// Shop order decides, not price. With 50 gems and three unlocked, unowned items priced 0, 80 and
// 30, the third is returned: a price below 1 is not a gem offer, and 80 is out of reach.
template <class Item> std::shared_ptr<Item> FirstPurchasable(const Items<Item>& items) {
    const int32_t gems = GameManager::gem();
    for (const auto& item : items)
        if (!item->getted() && item->unlock() && item->getGemPrice() >= 1 && gems >= item->getGemPrice())
            return item;
    return nullptr;
}

// The watch count is shared across the list, so a count of 5 grants unowned items that ask for 3
// and for 5 in the same pass. The test for at least 1 keeps an item that asks for 0 videos from
// being granted by the first one watched.
template <class Item> void GrantByVideos(const Items<Item>& items) {
    // One video may reach several counts; locked items are granted too.
    for (const auto& item : items)
        if (!item->getted() && item->getAdsTimes() >= 1 && item->watchAdsTimes() >= item->getAdsTimes())
            item->Get("ad");
}

// The owned item under the saved key, else nothing.
template <class Item>
std::shared_ptr<Item> OwnedUnder(const std::unordered_map<std::string, std::shared_ptr<Item>>& dic,
                                 const std::string& key) {
    if (key.empty()) return nullptr;
    const auto it = dic.find(key);
    return it != dic.end() && it->second->getted() ? it->second : nullptr;
}

// The fallback may be an item the player does not own; this way a list with items in it always
// yields something to equip.
template <class Item> std::shared_ptr<Item> FirstOwnedOrFirst(const Items<Item>& items) {
    const auto owned = std::ranges::find_if(items, [](const auto& item) { return item->getted(); });
    if (owned != items.end()) return *owned;
    return items.empty() ? nullptr : items.front();
}

}  // namespace

const bool ShopManager::sResetRegistered = HostStatics::Add([] { sInstance.reset(); });

ShopManager& ShopManager::Instance() {
    (void)sResetRegistered;
    if (!sInstance) {
        // Recorded before building, so that whatever the build calls finds this one.
        sInstance.reset(new ShopManager());
        try {
            sInstance->Build();
        } catch (...) {
            sInstance.reset();  // no half-built shop: the next use tries again and fails the same way
            throw;
        }
    }
    return *sInstance;
}

ShopManager::~ShopManager() {
    // An item a panel still holds must not call back into a manager that is gone; the manager is
    // the only listener of the video event.
    for (const auto& item : mMotorcycles)
        item->onWatchAds.RemoveAll();
    for (const auto& item : mWeapons)
        item->onWatchAds.RemoveAll();
}

// The order matters: the maps must be filled before a saved key can be looked up, and the
// motorcycles must be in their final order before the fallback takes the first of them.
void ShopManager::Build() {
    if (!GameManager::config())
        Log::Warning(
            "[Shop] the shop is built before the main row is chosen; it holds the released motorcycles "
            "only and no weapons");
    BuildMotorcycles();
    RefreshMotorcycleOrder();
    EnsureSelectedMotorcycle(Prefs::GetString(sSelectedMotorcycleKey));
    // For the replacement art only: the shop's weapons are the main row's list.
    WeaponCatalog::CreateVisibleTemplates();
    BuildWeapons();
    EnsureSelectedWeapon(Prefs::GetString(sSelectedWeaponKey));
}

void ShopManager::BuildMotorcycles() {
    auto rows = MotorcycleCatalog::CreateVisibleTemplates(GameManager::config());
    MotorcycleCatalog::SortByQuality(rows);
    for (const auto& row : rows) {
        std::shared_ptr<ShopDataMotorcycle> item;
        try {
            // The index is the number of items kept so far, so a row that is left out makes no gap
            // in the positions.
            item = std::make_shared<ShopDataMotorcycle>(row, int32_t(mMotorcycles.size()));
        } catch (const InvalidOperation& e) {
            Log::Warning("[Shop] {}; the motorcycle is left out of the shop", e.what());
            continue;
        }
        // The listener holds a bare pointer to the manager, which is why the destructor has to
        // remove it from items that may outlive the manager.
        item->onWatchAds.Add([this] { OnWatchMotorAds(); });
        mMotorcycleDic.emplace(row->key, item);
        mMotorcycles.push_back(std::move(item));
    }
}

// Weapons stay in the main row's order whether owned or not. A list of A, null, A, B gives A at
// index 0 and B at index 1.
void ShopManager::BuildWeapons() {
    const auto& main = GameManager::config();
    if (!main) return;
    for (const auto& row : main->Shop_WeaponList) {
        // An unknown key leaves a null entry, and a key listed twice would make two items share
        // saved keys: both are data mistakes the table checker rejects, so skip and carry on.
        if (!row) {
            Log::Warning("[Shop] main row \"{}\" lists an unknown shop weapon; it is left out", main->key);
            continue;
        }
        if (mWeaponDic.contains(row->key)) {
            Log::Warning("[Shop] main row \"{}\" lists shop weapon \"{}\" twice; the later entry is left out",
                         main->key, row->key);
            continue;
        }
        std::shared_ptr<ShopDataWeapon> item;
        try {
            item = std::make_shared<ShopDataWeapon>(row, int32_t(mWeapons.size()));
        } catch (const InvalidOperation& e) {
            Log::Warning("[Shop] {}; the weapon is left out of the shop", e.what());
            continue;
        }
        item->onWatchAds.Add([this] { OnWatchWeaponAds(); });
        mWeaponDic.emplace(row->key, item);
        mWeapons.push_back(std::move(item));
    }
}

// The lookup goes by the row's key, so the equipped object is the manager's own item even if the
// caller passes a different object with the same key.
void ShopManager::setSelectedMotorcycle(const std::shared_ptr<ShopDataMotorcycle>& item) {
    std::shared_ptr<ShopDataMotorcycle> found =
        item ? GetVisibleMotorcycle(item->shopDataTemplate()) : nullptr;
    if (!found) {
        Log::Warning("[Shop] Cannot equip a motorcycle outside the released catalog.");
        return;
    }
    mSelectedMotorcycle = found;
    Prefs::SetString(sSelectedMotorcycleKey, found->key());
    Prefs::Save();
}

// The item is stored as given, without a lookup in mWeaponDic. Its index() later serves as a
// position in mWeapons for recommendWeapon and trialWeapon, so it has to come from that list.
void ShopManager::setSelectedWeapon(const std::shared_ptr<ShopDataWeapon>& item) {
    if (!item) {
        Log::Warning("[Shop] Cannot equip no weapon; the equipped weapon stays.");
        return;
    }
    mSelectedWeapon = item;
    Prefs::SetString(sSelectedWeaponKey, item->key());
    Prefs::Save();
}

std::shared_ptr<ShopDataMotorcycle>
ShopManager::GetVisibleMotorcycle(const std::shared_ptr<MotorcycleTemplate>& row) const {
    if (!row) return nullptr;
    const auto it = mMotorcycleDic.find(row->key);
    return it != mMotorcycleDic.end() ? it->second : nullptr;
}

void ShopManager::RefreshMotorcycleOrder() {
    if (mMotorcycles.empty()) return;
    // Ownership is compared before quality, and the stable sort leaves ties in their current
    // order. With equal quality, A, B (owned), C, D (owned) becomes B, D, A, C.
    std::ranges::stable_sort(mMotorcycles, [](const auto& a, const auto& b) {
        if (a->getted() != b->getted()) return a->getted();
        return MotorcycleCatalog::CompareQuality(a->shopDataTemplate(), b->shopDataTemplate()) < 0;
    });
    // Positions have moved, so the indexes are rewritten at once; otherwise the searches after the
    // equipped motorcycle would start at the wrong place.
    for (size_t i = 0; i < mMotorcycles.size(); ++i)
        mMotorcycles[i]->SetIndex(int32_t(i));
}

void ShopManager::EnsureSelectedMotorcycle(const std::string& key) {
    if (auto saved = OwnedUnder(mMotorcycleDic, key)) {
        mSelectedMotorcycle = saved;
        return;
    }
    // Cleared first so that an empty list ends with no selection instead of keeping an earlier
    // one.
    mSelectedMotorcycle = nullptr;
    if (auto item = FirstOwnedOrFirst(mMotorcycles)) setSelectedMotorcycle(item);
}

void ShopManager::EnsureSelectedWeapon(const std::string& key) {
    if (auto saved = OwnedUnder(mWeaponDic, key)) {
        mSelectedWeapon = saved;
        return;
    }
    mSelectedWeapon = nullptr;
    if (auto item = FirstOwnedOrFirst(mWeapons)) setSelectedWeapon(item);
}

void ShopManager::OnWatchMotorAds() {
    GrantByVideos(mMotorcycles);
}
void ShopManager::OnWatchWeaponAds() {
    GrantByVideos(mWeapons);
}

std::shared_ptr<ShopDataMotorcycle> ShopManager::purchasableMotorcycle() const {
    return FirstPurchasable(mMotorcycles);
}
std::shared_ptr<ShopDataWeapon> ShopManager::purchasableWeapon() const {
    return FirstPurchasable(mWeapons);
}

std::shared_ptr<ShopDataMotorcycle> ShopManager::recommendMotor() const {
    return FirstRecommendable(mMotorcycles, mSelectedMotorcycle.get());
}
std::shared_ptr<ShopDataWeapon> ShopManager::recommendWeapon() const {
    return FirstRecommendable(mWeapons, mSelectedWeapon.get());
}

// Each call draws again, so two calls can return different motorcycles; a caller that needs the
// same one twice must keep the result.
std::shared_ptr<ShopDataMotorcycle> ShopManager::trialMotor() const {
    return RandomRecommendable(mMotorcycles, mSelectedMotorcycle.get());
}

// A listed weapon is accepted wherever it stands relative to the equipped one, and even when
// activityGet() is set; those limits apply only to the random pick. An index of -1, or one equal
// to the list's size, goes straight to the random pick.
std::shared_ptr<ShopDataWeapon> ShopManager::trialWeapon() {
    const int32_t n = trialWeaponIndex();
    const auto& main = GameManager::config();
    // A bad entry (unknown key, or a weapon the shop does not sell) is "not available": the
    // random pick stands in, as it does for a lent-out or owned entry.
    if (main && n >= 0 && size_t(n) < main->TrialWeaponList.size()) {
        const auto& entry = main->TrialWeaponList[size_t(n)];
        // A null entry is turned into end(), so it shares the branch for an unknown key and its
        // key is never read.
        const auto it = entry ? mWeaponDic.find(entry->key) : mWeaponDic.end();
        if (it == mWeaponDic.end()) {
            // The insert succeeds only the first time a position is seen, so repeated calls warn
            // once per position.
            if (mWarnedTrialEntries.insert(n).second)
                Log::Warning(
                    "[Shop] try-out weapon {} of main row \"{}\" is not a shop weapon; a random one is "
                    "offered instead",
                    n, main->key);
        } else if (!it->second->getted() && it->second->unlock()) {
            return it->second;
        }
    }
    return RandomRecommendable(mWeapons, mSelectedWeapon.get());
}

int32_t ShopManager::trialWeaponIndex() const {
    return Prefs::GetInt(sTrialWeaponIndexKey, 0);
}

// Any value is stored as it is; trialWeapon checks the range when it reads the index back.
void ShopManager::setTrialWeaponIndex(int32_t value) {
    Prefs::SetInt(sTrialWeaponIndexKey, value);
    Prefs::Save();
}
