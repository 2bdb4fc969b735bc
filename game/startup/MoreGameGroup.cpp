/*
 * Fetches one site's creative and decides whether it may be shown in the current display period.
 * Init stores the request data and sets Waiting; the next Update turns that into Processing and
 * starts FetchMoreGame. A transport failure, a nonzero code, null data or a used-up display limit
 * leads to RetryFetch, which schedules the same fetch again while the state stays Processing. A
 * creative that may still play ends the cycle in Completed, and setting Waiting again begins a new
 * one.
 */
#include "game/startup/MoreGameGroup.h"

#include <cctype>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/WallClock.h"
#include "game/startup/MoreGameManager.h"
#include "game/startup/MoreGameReply.h"

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

MoreGameFormat ReadFormat(const nlohmann::ordered_json& data) {
    const std::string text = MoreGameReply::Text(data, "adFormat");
    if (SameIgnoringCase(text, "Native")) return MoreGameFormat::Native;
    if (SameIgnoringCase(text, "Splash")) return MoreGameFormat::Splash;
    throw std::invalid_argument("\"adFormat\" is neither Native nor Splash: " + text);
}

}  // namespace

void MoreGameGroup::Init(std::string siteName, std::string fetchApi,
                         std::map<std::string, std::string> httpHeader) {
    mSiteName = std::move(siteName);
    mFetchApi = std::move(fetchApi);
    mHttpHeader = std::move(httpHeader);
    state = MoreGameState::Waiting;
}

std::string MoreGameGroup::playTimesKey() const {
    // Integer division gives all moments of one period the same number: with 3600 seconds, second
    // 7300 falls in period 2, and from second 10800 a new key starts the count at 0. The zero
    // check covers calls before the first fetch, when frequencyDuration is still 0.
    const int64_t periodTicks = int64_t(frequencyDuration) * WallClock::sTicksPerSecond;
    const int64_t periods = periodTicks == 0 ? 0 : world().wallClock().NowTicks() / periodTicks;
    return "mg_" + std::to_string(adsetId) + "_" + std::to_string(periods);
}

int MoreGameGroup::playTimes() const {
    return Prefs::GetInt(playTimesKey(), 0);
}

void MoreGameGroup::setPlayTimes(int times) {
    Prefs::SetInt(playTimesKey(), times);
    Prefs::Save();
}

void MoreGameGroup::Update(float) {
    if (state != MoreGameState::Waiting) return;
    // Leaving Waiting before the fetch keeps later frames from starting a second one.
    state = MoreGameState::Processing;
    mNextFetchDelay = 2.0f;
    OnFetchMoreGame();
}

void MoreGameGroup::OnFetchMoreGame() {
    StartRoutine(FetchMoreGame());
}

void MoreGameGroup::RetryFetch() {
    // Game time: a paused game asks no more of the server.
    Schedule("OnFetchMoreGame", mNextFetchDelay, [this] { OnFetchMoreGame(); });
    // The waits within one cycle run 2, 4, 8 seconds and so on; Update sets the delay back to 2.
    mNextFetchDelay *= 2.0f;
}

Routine MoreGameGroup::FetchMoreGame() {
    nlohmann::ordered_json body;
    body["site"] = mSiteName;
    body["deviceInfo"] = MoreGameManager::deviceInfo();
    const Task<HttpResponse> sent = MoreGameManager::PostJson(world(), mFetchApi, body, mHttpHeader);
    co_await WaitFor(sent);

    if (MoreGameManager::TransportError(sent)) {
        RetryFetch();
        co_return;
    }
    // A reply that does not read ends the routine here with its error; the group stays
    // Processing and fetches no more.
    const nlohmann::ordered_json reply = nlohmann::ordered_json::parse(sent.Result().body);
    if (MoreGameReply::Code(reply) != 0) {
        RetryFetch();
        co_return;
    }
    const nlohmann::ordered_json& data = MoreGameReply::At(reply, "data");
    if (data.is_null()) {
        RetryFetch();
        co_return;
    }
    siteId = MoreGameReply::Int64(data, "siteId");
    adsetId = MoreGameReply::Int64(data, "adsetId");
    adFormat = ReadFormat(data);
    closableDelay = MoreGameReply::Int(data, "closableDelay");
    const int duration = MoreGameReply::Int(data, "frequencyDuration");
    // Zero, one and negative durations become 1, so playTimesKey gets a positive divisor.
    frequencyDuration = duration < 2 ? 1 : duration;
    frequencyLimit = MoreGameReply::Int(data, "frequencyLimit");
    material = MoreGameMaterial::Serialize(MoreGameReply::At(data, "material"));
    // canPlay builds its key from adsetId and frequencyDuration, so both must be stored before
    // this test.
    if (canPlay())
        state = MoreGameState::Completed;
    else
        RetryFetch();
}
