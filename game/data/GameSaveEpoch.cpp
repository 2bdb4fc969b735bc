/*
 * Stamps the epoch after the erase, since DeleteAll would remove it too.
 */
#include "game/data/GameSaveEpoch.h"

#include "engine/prefs/Prefs.h"

void GameSaveEpoch::ApplyOnGameStart() {
    if (Prefs::GetInt(EpochKey, 0) >= RequiredEpoch) return;
    Prefs::DeleteAll();
    Prefs::SetInt(EpochKey, RequiredEpoch);
    Prefs::Save();
}
