#include "game/data/GameShell.h"

#include "engine/core/Component.h"
#include "engine/core/HostStatics.h"
#include "engine/core/Log.h"

namespace {
const bool sReset = HostStatics::Add([] { GameShell::Register(nullptr); });
}

GameShell* GameShell::Current() {
    (void)sReset;
    // A weak handle, so a destroyed shell reads as none rather than dangling.
    return dynamic_cast<GameShell*>(sShell.Get());
}

void GameShell::Register(const Component* shell) {
    if (!shell) {
        sShell.Reset();
        return;
    }
    if (!Current()) sShell = shell;
}

void GameShell::ShowTips(const std::string& text, float height, int fontSize, float seconds) {
    (void)height;
    (void)fontSize;
    LogTips(text, seconds);
}

void GameShell::LogTips(const std::string& text, float seconds) {
    Log::Info("[Tips] {} ({} s)", text, seconds);
}
