#pragma once

class AudioClip;

/// A sound output. The engine tracks every voice's time itself; a device only mirrors
/// starts, stops, pauses and volumes, so with no device everything still answers as if
/// one were playing.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// volume 0..1, already multiplied by the source's volume and mute.
    virtual void Start(int voice, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    /// The listener's volume, 0..1.
    virtual void SetMasterVolume(float volume) = 0;
    /// The listener's global pause.
    virtual void SetPausedAll(bool paused) = 0;
};
