/*
 * Keeps one weak handle to the application shell and supplies base answers that a shell may
 * override. Register fills the handle and Current casts it to GameShell on every call. A host
 * reset empties it, so a shell from one host is not found by the next. Ad tags and ad events pass
 * on to GameManager.
 */
#include "game/data/GameShell.h"

#include "engine/core/Component.h"
#include "engine/core/HostStatics.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/data/GameManager.h"
#include "platform/common/Platform.h"

const bool GameShell::sResetRegistered = HostStatics::Add([] { GameShell::Register(nullptr); });

GameShell* GameShell::Current() {
    (void)sResetRegistered;
    // A weak handle, so a destroyed shell reads as none rather than dangling.
    return dynamic_cast<GameShell*>(sShell.Get());
}

SceneObject* GameShell::CurrentObject() {
    const Component* shell = sShell.Get();
    return shell ? &shell->object() : nullptr;
}

void GameShell::Register(const Component* shell) {
    if (!shell) {
        sShell.Reset();
        return;
    }
    // Testing Current() rather than the raw handle lets a new shell register once the earlier one
    // is destroyed, while a live one keeps its place.
    if (!Current()) sShell = shell;
}

std::string GameShell::appVersion() {
    return Platform::Of(World::Current()).device().appVersion();
}

// Asks the shell through its virtual call first, so an overridden version text wins.
std::string GameShell::CurrentAppVersion() {
    GameShell* shell = Current();
    return shell ? shell->appVersion() : Platform::Of(World::Current()).device().appVersion();
}

void GameShell::ShowTips(const std::string& text, float height, int fontSize, float seconds) {
    (void)height;
    (void)fontSize;
    LogTips(text, seconds);
}

void GameShell::LogTips(const std::string& text, float seconds) {
    Log::Info("[Tips] {} ({} s)", text, seconds);
}

void GameShell::RememberLastInterstitial(ZelvadOpportunity opportunity) {
    GameManager::RememberLastAdsTag(GameManager::InterstitialTagOf(opportunity));
}

void GameShell::TrackAd(eTrackAdBehavior behaviour, eAdsTag tag, const std::string& result, int32_t sdkCode) {
    // Without the ad layer nothing knows the placement ids: the event goes without them.
    GameManager::SendAdEvent(behaviour, std::string(AdsTagKindName(tag)), 0, std::string(AdsTagName(tag)),
                             GameManager::AdType2Description(GameManager::AdsTag2AdType(tag)), result,
                             sdkCode);
}
