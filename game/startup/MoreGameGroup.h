#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/time/Routine.h"
#include "game/startup/MoreGameFormat.h"
#include "game/startup/MoreGameMaterial.h"
#include "game/startup/MoreGameState.h"

/// One cross-promotion site: fetches its creative when Waiting, holds it while Completed
/// (ready), and counts its displays per period of the campaign, in the preference store. Lives
/// on the manager's object, one per site.
class MoreGameGroup final : public Component {
public:
    MoreGameState state = MoreGameState::None;
    int64_t siteId = 0;
    int64_t adsetId = 0;  // the campaign; keys the display counter
    MoreGameFormat adFormat = MoreGameFormat::Native;
    int closableDelay = 0;      // seconds before a full-screen view may be closed
    int frequencyDuration = 0;  // seconds in one display period, at least 1 once fetched
    int frequencyLimit = 0;     // displays allowed per period
    std::shared_ptr<MoreGameMaterial> material;

    void Init(std::string siteName, std::string fetchApi, std::map<std::string, std::string> httpHeader);
    const std::string& siteName() const { return mSiteName; }

    /// "mg_{adsetId}_{periods}", periods being whole frequency periods of local time since year 1.
    std::string playTimesKey() const;
    int playTimes() const;
    /// Stores and saves at once.
    void setPlayTimes(int times);
    bool canPlay() const { return playTimes() < frequencyLimit; }

    Routine FetchMoreGame();
    /// Starts a fetch; delayed calls by this name are the retries.
    void OnFetchMoreGame();
    void Log(const std::string& message) { (void)message; }

    void Update(float dt) override;

private:
    void RetryFetch();

    std::string mSiteName;
    std::string mFetchApi;
    std::map<std::string, std::string> mHttpHeader;
    float mNextFetchDelay = 2.0f;  // seconds of game time
};
