/*
 * Drives voices in the world's Audio service on behalf of one component. The main clip has a
 * single voice, replaced at each play, while one-shots collect in a list of voice ids with their
 * volume scales. Volume, mute and loop are stored here and also pushed to voices already started,
 * so changes are heard at once.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"

// Each one-shot keeps its own scale: at volume 0.5, one started with scale 0.8 is set to 0.4.
void AudioSource::setVolume(float volume) {
    mVolume = std::clamp(volume, 0.0f, 1.0f);
    Audio& audio = world().Service<Audio>();
    audio.SetVoiceVolume(mVoice, EffectiveVolume());
    for (auto& [voice, scale] : mOneShots)
        audio.SetVoiceVolume(voice, EffectiveVolume() * scale);
}

void AudioSource::setLoop(bool loop) {
    mLoop = loop;
    world().Service<Audio>().SetVoiceLoop(mVoice, loop);
}

void AudioSource::setMute(bool mute) {
    mMute = mute;
    // Storing the same volume again pushes the new effective volume, zero or mVolume, to every
    // voice.
    setVolume(mVolume);
}

void AudioSource::Play() {
    PlayDelayed(0.0f);
}

void AudioSource::PlayDelayed(float delaySeconds) {
    Audio& audio = world().Service<Audio>();
    // The old voice must stop before its id is overwritten, or nothing here could stop it later.
    // Without a clip the id becomes 0, meaning no main voice.
    audio.StopVoice(mVoice);
    mVoice = mClip ? audio.StartVoice(mClip, EffectiveVolume(), mLoop, delaySeconds) : 0;
}

void AudioSource::Stop() {
    // Also runs on disable and destroy, so a missing service simply means there is nothing to
    // stop.
    Audio* audio = world().FindService<Audio>();
    if (!audio) return;
    audio->StopVoice(mVoice);
    mVoice = 0;
    for (const auto& [voice, scale] : mOneShots)
        audio->StopVoice(voice);
    mOneShots.clear();
}

void AudioSource::Pause() {
    world().Service<Audio>().PauseVoice(mVoice, true);
}

void AudioSource::UnPause() {
    world().Service<Audio>().PauseVoice(mVoice, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) return;
    Prune();
    // A negative scale becomes silence; a scale above 1 is kept as it is.
    const float scale = std::max(0.0f, volumeScale);
    const int voice = world().Service<Audio>().StartVoice(std::move(clip), EffectiveVolume() * scale, false);
    mOneShots.emplace_back(voice, scale);
}

// Drops one-shots that have finished. It is const because isPlaying calls it, which is why the
// list is mutable.
void AudioSource::Prune() const {
    const Audio& audio = world().Service<Audio>();
    std::erase_if(mOneShots, [&](const auto& shot) { return !audio.IsVoiceAlive(shot.first); });
}

bool AudioSource::isPlaying() const {
    const Audio& audio = world().Service<Audio>();
    // A paused main voice does not count, but a one-shot still alive makes the source playing all
    // the same.
    if (audio.IsVoiceAlive(mVoice) && !audio.IsVoicePaused(mVoice)) return true;
    Prune();
    return !mOneShots.empty();
}

float AudioSource::time() const {
    return float(world().Service<Audio>().VoiceTime(mVoice));
}

void AudioSource::setTime(float seconds) {
    world().Service<Audio>().SetVoiceTime(mVoice, seconds);
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}
