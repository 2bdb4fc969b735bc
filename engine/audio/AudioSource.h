#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"

class AudioClip;

/// A 2D sound player on an object: one main clip (play, delayed play, pause, loop) plus
/// fire-and-forget one-shots. Stops everything when disabled or destroyed.
class AudioSource final : public Component {
public:
    const std::shared_ptr<AudioClip>& clip() const { return mClip; }
    /// Takes effect at the next Play.
    void setClip(std::shared_ptr<AudioClip> clip) { mClip = std::move(clip); }
    float volume() const { return mVolume; }  // 0..1
    void setVolume(float volume);
    bool loop() const { return mLoop; }
    void setLoop(bool loop);
    /// Muted sources keep playing silently.
    bool mute() const { return mMute; }
    void setMute(bool mute);

    /// From the start; restarts a clip already playing. Nothing without a clip.
    void Play();
    /// Starts after delaySeconds of unscaled time; isPlaying() is true meanwhile.
    void PlayDelayed(float delaySeconds);
    /// The main clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    /// Plays clip once over whatever is playing, at volume() × volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    /// The main clip or a one-shot is playing or waiting to start, and not paused.
    bool isPlaying() const;
    /// Seconds into the main clip.
    float time() const;
    void setTime(float seconds);

    void OnDisable() override;
    void OnDestroy() override;

private:
    float EffectiveVolume() const { return mMute ? 0.0f : mVolume; }
    void Prune() const;

    std::shared_ptr<AudioClip> mClip;
    float mVolume = 1.0f;
    bool mLoop = false;
    bool mMute = false;
    int mVoice = 0;
    mutable std::vector<std::pair<int, float>> mOneShots;  // voice, volume scale
};
