/*
 * Plays sounds by key on top of Sound2D, which knows only clip paths and effect ids. A key goes
 * through an installed resolver to a clip, Sound2D starts it, and the returned id is kept in
 * sSoundKeys for later stops and queries. A resolver must be installed before the first play, and
 * each PlayEffect overload uses its own. Music is not tracked by key, and the mute switches pass
 * straight through.
 */
#include "game/app/kit/SampleSound2D.h"

#include "engine/core/HostStatics.h"
#include "engine/core/Log.h"
#include "game/app/kit/Sound2D.h"

namespace {
// Exactly the words the game has always logged when nobody installed the resolver.
constexpr const char* sNoResolver = "必须做一个Key转audio信息的代理！";
}  // namespace

// The reset drops the resolvers along with the keys, so afterwards they have to be installed again
// before a key can play.
const bool SampleSound2D::sResetRegistered = HostStatics::Add([] {
    OnKey2Audio = nullptr;
    OnKey2AudioNoParam = nullptr;
    sSoundKeys.clear();
});

bool SampleSound2D::Resolve(const std::string& key, std::string& clip, bool& isLoop, float& delay,
                            float& volume) {
    (void)sResetRegistered;
    if (!OnKey2Audio) {
        Log::Error("{}", sNoResolver);
        return false;
    }
    OnKey2Audio(key, clip, isLoop, delay, volume);
    return !clip.empty();  // the resolver has said why, when there was anything to say
}

void SampleSound2D::PlayEffect(const std::string& key) {
    // An existing entry keeps its id, so if the key fails to resolve now, its earlier effect can
    // still be stopped. A new key starts at 0, which is never an effect's id since those begin at
    // 1.
    sSoundKeys.try_emplace(key, 0);
    std::string clip;
    bool isLoop = false;
    float delay = 0.0f;
    float volume = 1.0f;
    if (!Resolve(key, clip, isLoop, delay, volume)) return;
    // The new id replaces the old one: an earlier effect of this key plays on, but no longer
    // answers to the key.
    sSoundKeys[key] = Sound2D::PlayEffect(clip, isLoop, delay, volume);
}

void SampleSound2D::PlayEffect(const std::string& key, bool isLoop, float delay, float volume) {
    sSoundKeys.try_emplace(key, 0);
    // This overload needs the clip-only resolver; having OnKey2Audio installed does not help here.
    if (!OnKey2AudioNoParam) {
        Log::Error("{}", sNoResolver);
        return;
    }
    std::string clip;
    OnKey2AudioNoParam(key, clip);
    if (clip.empty()) return;
    sSoundKeys[key] = Sound2D::PlayEffect(clip, isLoop, delay, volume);
}

void SampleSound2D::StopEffect(const std::string& key) {
    const auto it = sSoundKeys.find(key);
    if (it == sSoundKeys.end()) return;
    // An id of 0, or one Sound2D has already forgotten, is ignored there, and the key is dropped
    // either way.
    Sound2D::StopEffect(it->second);
    sSoundKeys.erase(it);
}

void SampleSound2D::StopAllEffect() {
    // Reaches beyond the keys: effects started directly through Sound2D stop too.
    Sound2D::StopAllEffect();
    sSoundKeys.clear();
}

bool SampleSound2D::IsEffectPlaying(const std::string& key) {
    // A lookup with find, not [], so that asking about an unknown key does not add it.
    const auto it = sSoundKeys.find(key);
    return it != sSoundKeys.end() && Sound2D::IsEffectPlaying(it->second);
}

float SampleSound2D::GetEffectTime(const std::string& key) {
    const auto it = sSoundKeys.find(key);
    return it != sSoundKeys.end() ? Sound2D::GetEffectTime(it->second) : 0.0f;
}

Ref<AudioSource> SampleSound2D::QueryEffect(const std::string& key) {
    const auto it = sSoundKeys.find(key);
    return it != sSoundKeys.end() ? Sound2D::QueryEffect(it->second) : Ref<AudioSource>();
}

void SampleSound2D::PlayBackground(const std::string& key, float fadeInDuration, float lastFadeoutDuration) {
    std::string clip;
    bool isLoop = false;
    float delay = 0.0f;
    float volume = 1.0f;
    // Returning here leaves the current music playing when the key names no sound.
    if (!Resolve(key, clip, isLoop, delay, volume)) return;
    Sound2D::PlayBackground(clip, volume, fadeInDuration, lastFadeoutDuration);
}

void SampleSound2D::StopBackground() {
    Sound2D::StopBackground();
}

bool SampleSound2D::IsSoundEffectMute() {
    return Sound2D::IsSoundEffectMute();
}

void SampleSound2D::setIsSoundEffectMute(bool mute) {
    Sound2D::setIsSoundEffectMute(mute);
}

bool SampleSound2D::IsBackgroundMute() {
    return Sound2D::IsBackgroundMute();
}

void SampleSound2D::setIsBackgroundMute(bool mute) {
    Sound2D::setIsBackgroundMute(mute);
}
