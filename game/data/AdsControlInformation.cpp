/*
 * Builds one ad placement's gating record by laying remote values over the built-in defaults, and
 * keeps the plays left per day in the saved preferences.
 */
#include "game/data/AdsControlInformation.h"

#include "engine/prefs/Prefs.h"
#include "game/data/GameManager.h"
#include "game/data/GameShell.h"

AdsControlInformation AdsControlInformation::Read(eAdsTag tag, const std::string& abtValue) {
    AdsControlInformation info;
    info.name = abtValue + "_" + std::string(AdsTagName(tag));
    if (GameShell* shell = GameShell::Current()) {
        info.open = shell->GetRemoteBool(info.name + "_open", info.open);
        info.maxTimes = shell->GetRemoteInt(info.name + "_maxTimes", info.maxTimes);
        info.cdSeconds = shell->GetRemoteInt(info.name + "_cdSeconds", info.cdSeconds);
        info.openLevel = shell->GetRemoteInt(info.name + "_openLevel", info.openLevel);
    }
    return info;
}

std::string AdsControlInformation::days() const {
    // The day number is part of the key, so a new day finds no saved value and dayRemainTimes
    // starts again from maxTimes without any reset step.
    return name + std::to_string(GameManager::nowDay());
}

int32_t AdsControlInformation::dayRemainTimes() const {
    return Prefs::GetInt(days(), maxTimes);
}

void AdsControlInformation::setDayRemainTimes(int32_t value) const {
    Prefs::SetInt(days(), value);
    Prefs::Save();
}
