#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AudioClip;

/// The game's 2D sound player, on the shell object for the whole run: one music source with
/// cross-fades and a pool of effect sources addressed by ids, plus the two mute switches kept
/// in the preference store. Static operations act on the one player, which must exist.
class Sound2D final : public Component {
public:
    /// Effect ids start at 1 and are never reused within a run. delay is seconds of audio
    /// time (real time, held by the global audio pause); volume 0..1. A path that names no
    /// clip plays nothing, and its id is forgotten at the next frame.
    static int PlayEffect(const std::string& clipResName, bool isLoop, float delay, float volume);
    static int PlayEffect(const std::string& clipResName) {
        return PlayEffect(clipResName, false, 0.0f, 1.0f);
    }
    static int PlayEffect(const std::string& clipResName, float delay) {
        return PlayEffect(clipResName, false, delay, 1.0f);
    }
    static void StopEffect(int id);
    static void StopAllEffect();
    /// Playing or waiting for its delay.
    static bool IsEffectPlaying(int id);
    /// Seconds into the effect's clip; 0 for an id that is not mapped.
    static float GetEffectTime(int id);
    /// Empty for an id that is not mapped.
    static Ref<AudioSource> QueryEffect(int id);

    /// Music always loops and starts at once. The same music already playing goes on untouched;
    /// otherwise the old source fades out over lastFadeoutDuration and is destroyed then, while
    /// the new one fades in to volume over fadeInDuration (seconds of unscaled time).
    static void PlayBackground(const std::string& clipResName, float volume, float fadeInDuration,
                               float lastFadeoutDuration);
    /// No fade; the stopped source stays until the next PlayBackground replaces it.
    static void StopBackground();

    /// Read from the store once per run, then cached. Writing stores and saves the switch; a
    /// muted source plays on silently, so unmuting resumes it where it is.
    static bool IsSoundEffectMute();
    static void setIsSoundEffectMute(bool mute);
    static bool IsBackgroundMute();
    static void setIsBackgroundMute(bool mute);

    /// The player, empty before the shell made it.
    static Ref<Sound2D> instance() { return sInstance; }

    void OnCreate() override;
    void Update(float dt) override;
    void OnDestroy() override;

private:
    static void ResetForNewHost();
    static Sound2D* Player(const char* what);
    std::shared_ptr<AudioClip> LoadClip(const std::string& clipResName);
    AudioSource* FreeEffectSource();

    static const bool sResetRegistered;
    static inline Ref<Sound2D> sInstance;
    static inline bool sFirstReadSoundEffectMute = true;
    static inline bool sIsSoundEffectMute = false;
    static inline bool sFirstReadBackgroundMute = true;
    static inline bool sIsBackgroundMute = false;
    static inline Ref<AudioSource> sAudioBackgroundSource;
    static inline std::string sLastClipResName;
    static inline std::map<int, Ref<AudioSource>> sAudioEffectSources;     // effects that may still play
    static inline std::vector<Ref<AudioSource>> sAudioEffectSourceBuffer;  // the pool, in creation order
    static inline int sAutomaticId = 0;                                    // last id handed out

    std::vector<int> mWaitRemoveList;  // ids to forget this frame
};
