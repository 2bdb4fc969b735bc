/*
 * Plain index arithmetic and an icon lookup for the sign-in calendar; no state is kept, so results
 * depend on the arguments and, for icons, on the shop's dictionaries.
 */
#include "game/lobby/SigninPresentationState.h"

#include <algorithm>

#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/ShopManager.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/SigninTemplate.h"
#include "game/data/tables/WeaponTemplate.h"

bool SigninPresentationState::CanClaim(int32_t claimed, int32_t total, bool ready) {
    return claimed >= 0 && claimed < total && ready;
}

std::string SigninPresentationState::RewardIcon(const SigninTemplate& row) {
    if (row.weaponReward) {
        const auto& weapons = ShopManager::Instance().weaponDic();
        const auto it = weapons.find(row.weaponReward->key);
        return it != weapons.end() ? it->second->shopDataTemplate()->icon : row.icon;
    }
    if (row.motorReward) {
        const auto& motorcycles = ShopManager::Instance().motorcycleDic();
        const auto it = motorcycles.find(row.motorReward->key);
        return it != motorcycles.end() ? it->second->shopDataTemplate()->icon : row.icon;
    }
    return row.icon;
}

int32_t SigninPresentationState::PageStart(int32_t claimed, int32_t total, bool ready) {
    if (total < 1) return 0;
    // With 7 rows and 5 claimed, waiting gives index 4 and so page 0, while ready gives index 5
    // and so page 5. The clamp holds a finished calendar, 7 of 7, on index 6.
    const int32_t shown =
        claimed > 0 && !ready && claimed < total ? claimed - 1 : std::clamp(claimed, 0, total - 1);
    return shown / sDaysPerPage * sDaysPerPage;
}
