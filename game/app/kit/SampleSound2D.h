#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Hook.h"
#include "engine/core/Ref.h"

/// The game's way to play sound: by sound key ("1010" an effect, "2001" music). A resolver
/// installed at start-up turns a key into the clip and its settings; this facade remembers,
/// per key, the id of the effect it last started, so only that one can be stopped or queried
/// by key. Main thread only.
class SampleSound2D {
public:
    /// key -> clip resource path, loop flag, delay (seconds), volume (0..1). An empty path
    /// means the key names no sound.
    using EventKey2AudioInfo = std::function<void(const std::string& key, std::string& clipResName,
                                                  bool& isLoop, float& delay, float& volume)>;
    /// key -> clip resource path only; empty when the key names no sound.
    using EventKey2AudioInfoNoParam = std::function<void(const std::string& key, std::string& clipResName)>;

    SampleSound2D() = delete;

    /// With the row's loop flag, delay and volume.
    static void PlayEffect(const std::string& key);
    /// The key's clip with the caller's settings.
    static void PlayEffect(const std::string& key, bool isLoop, float delay, float volume);
    static void StopEffect(const std::string& key);
    /// Stops every effect and forgets every key.
    static void StopAllEffect();
    static bool IsEffectPlaying(const std::string& key);
    /// Seconds into the key's last effect; 0 for a key with none.
    static float GetEffectTime(const std::string& key);
    static Ref<AudioSource> QueryEffect(const std::string& key);

    /// The row's clip and volume; its loop flag and delay do not apply to music. Seconds.
    static void PlayBackground(const std::string& key, float fadeInDuration, float lastFadeoutDuration);
    static void StopBackground();

    static bool IsSoundEffectMute();
    static void setIsSoundEffectMute(bool mute);
    static bool IsBackgroundMute();
    static void setIsBackgroundMute(bool mute);

    /// The resolvers; assigning one replaces the one before.
    static inline Hook<void(const std::string&, std::string&, bool&, float&, float&)> OnKey2Audio;
    static inline Hook<void(const std::string&, std::string&)> OnKey2AudioNoParam;
    static inline std::map<std::string, int> sSoundKeys;  // key -> id of the effect last started for it

private:
    /// The key's clip and row settings; false, after logging why when nobody resolves
    /// keys, when there is nothing to play.
    static bool Resolve(const std::string& key, std::string& clip, bool& isLoop, float& delay, float& volume);

    static const bool sResetRegistered;
};
