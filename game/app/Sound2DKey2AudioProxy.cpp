/*
 * Looks a sound key up in SoundTemplate and copies the row into the caller's out-parameters, with
 * silent defaults when there is none. Both entry points go through FindRow, which also remembers
 * the keys already warned about until the host reset clears them.
 */
#include "game/app/Sound2DKey2AudioProxy.h"

#include <memory>
#include <set>

#include "engine/core/HostStatics.h"
#include "engine/core/Log.h"
#include "game/data/tables/SoundTemplate.h"

namespace {
std::set<std::string> sWarnedKeys;

std::shared_ptr<SoundTemplate> FindRow(const std::string& key) {
    if (key.empty()) return nullptr;
    std::shared_ptr<SoundTemplate> row = SoundTemplate::Tem(key);
    // The insert reports true just the first time, so a missing key played every frame still logs
    // once.
    if (!row && sWarnedKeys.insert(key).second)
        Log::Warning("[Sound] no SoundTemplate row for sound key \"{}\"; it plays nothing", key);
    return row;
}
}  // namespace

const bool Sound2DKey2AudioProxy::sResetRegistered = HostStatics::Add([] { sWarnedKeys.clear(); });

void Sound2DKey2AudioProxy::OnKey2Audio(const std::string& key, std::string& clipResName, bool& isLoop,
                                        float& delay, float& volume) {
    (void)sResetRegistered;
    const std::shared_ptr<SoundTemplate> row = FindRow(key);
    // Each output is written even without a row, so no earlier value of the caller's survives.
    clipResName = row ? row->ClipPath : std::string();
    isLoop = row && row->IsLoop;
    delay = row ? row->Delay : 0.0f;
    volume = row ? row->volume : 0.0f;
}

void Sound2DKey2AudioProxy::OnKey2AudioNoParam(const std::string& key, std::string& clipResName) {
    (void)sResetRegistered;
    const std::shared_ptr<SoundTemplate> row = FindRow(key);
    clipResName = row ? row->ClipPath : std::string();
}
