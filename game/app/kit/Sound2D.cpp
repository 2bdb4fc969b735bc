/*
 * Plays the game's effects and music through audio sources added to one shell object. PlayEffect
 * takes an idle source from the pool, or adds one, and maps a fresh id to it; Update forgets ids
 * whose source has finished, while the source stays pooled. Music uses a new source for each
 * track, so the old one can fade out while the new one fades in. State is static and the public
 * calls find the component through sInstance, so plays before OnCreate are logged and ignored. The
 * mute switches are read from the preference store on first use and cached.
 */
#include "game/app/kit/Sound2D.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/HostStatics.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"

namespace {
// These names are the saved settings' keys: changing one makes players' stored choice unreadable
// and the switch falls back to unmuted.
constexpr const char* sEffectMuteKey = "IsSoundEffectMute";
constexpr const char* sBackgroundMuteKey = "IsBackgroundMute";

void FadeVolume(AudioSource& source, float end, float duration) {
    // Unscaled, so slow motion and the pause never stretch a fade.
    Tweens::Property(source, &AudioSource::volume, &AudioSource::setVolume, end, duration).SetUnscaledTime();
}
}  // namespace

// The player's state is static, as the game reaches it from anywhere; it belongs to one run.
const bool Sound2D::sResetRegistered = HostStatics::Add([] { ResetForNewHost(); });

// Clears references and cached switches alike, so the next run reads the mute settings from the
// store again.
void Sound2D::ResetForNewHost() {
    sInstance = nullptr;
    sFirstReadSoundEffectMute = true;
    sIsSoundEffectMute = false;
    sFirstReadBackgroundMute = true;
    sIsBackgroundMute = false;
    sAudioBackgroundSource = nullptr;
    sLastClipResName.clear();
    sAudioEffectSources.clear();
    sAudioEffectSourceBuffer.clear();
    // Ids start again at 1, so an id kept from before the reset could name a different effect
    // afterwards.
    sAutomaticId = 0;
}

void Sound2D::OnCreate() {
    (void)sResetRegistered;
    sInstance = this;
    // The world's audio service is the one listener; making it here gives the player its ears.
    world().Service<Audio>();
}

void Sound2D::OnDestroy() {
    // A newer player may already have taken the slot; destroying an older one must not clear it.
    if (sInstance.Get() == this) sInstance = nullptr;
}

// Shared entry check of the play calls; `what` only words the warning, and callers must handle
// null.
Sound2D* Sound2D::Player(const char* what) {
    Sound2D* player = sInstance.Get();
    if (!player) Log::Warning("[Sound] {} before the sound player exists; ignored", what);
    return player;
}

// Null for an empty path or a failed load. The callers set the result without checking, so a bad
// path leaves a source with no clip.
std::shared_ptr<AudioClip> Sound2D::LoadClip(const std::string& clipResName) {
    if (clipResName.empty()) return nullptr;
    const auto asset = world().Service<Resources>().Load<AudioClipAsset>(clipResName);
    return asset ? asset->clip() : nullptr;
}

AudioSource* Sound2D::FreeEffectSource() {
    // The first idle source in creation order is reused. One still waiting out its delay counts as
    // playing, so it is not handed out. The pool grows only when every source is busy.
    for (const Ref<AudioSource>& pooled : sAudioEffectSourceBuffer)
        if (AudioSource* source = pooled.Get(); source && !source->isPlaying()) return source;
    AudioSource* source = object().AddComponent<AudioSource>();
    sAudioEffectSourceBuffer.emplace_back(source);
    return source;
}

int Sound2D::PlayEffect(const std::string& clipResName, bool isLoop, float delay, float volume) {
    Sound2D* player = Player("an effect played");
    if (!player) return 0;
    // Incremented before use, so 0 stays free to mean that nothing was started.
    const int id = ++sAutomaticId;
    AudioSource* source = player->FreeEffectSource();
    sAudioEffectSources[id] = source;
    // A reused source still carries its last effect's settings, so clip, loop, mute and volume are
    // all written before it starts.
    source->setClip(player->LoadClip(clipResName));
    source->setLoop(isLoop);
    source->setMute(IsSoundEffectMute());
    source->setVolume(volume);
    if (delay > 0.0f)
        source->PlayDelayed(delay);
    else
        source->Play();
    return id;
}

void Sound2D::Update(float) {
    if (sAudioEffectSources.empty()) return;
    // Finished ids are collected first and erased afterwards, since erasing an entry inside this
    // loop would invalidate its iterator.
    for (const auto& [id, source] : sAudioEffectSources)
        if (!source || !source->isPlaying()) mWaitRemoveList.push_back(id);
    for (int id : mWaitRemoveList)
        sAudioEffectSources.erase(id);
    mWaitRemoveList.clear();
}

void Sound2D::StopEffect(int id) {
    const auto it = sAudioEffectSources.find(id);
    if (it == sAudioEffectSources.end()) return;
    // The source may be gone although its id is still mapped. A stopped one remains in the pool
    // for reuse.
    if (AudioSource* source = it->second.Get()) source->Stop();
    sAudioEffectSources.erase(it);
}

void Sound2D::StopAllEffect() {
    for (const auto& [id, source] : sAudioEffectSources)
        if (source) source->Stop();
    // Only the id map is emptied; the pool keeps its sources for later effects.
    sAudioEffectSources.clear();
}

bool Sound2D::IsEffectPlaying(int id) {
    const auto it = sAudioEffectSources.find(id);
    return it != sAudioEffectSources.end() && it->second && it->second->isPlaying();
}

float Sound2D::GetEffectTime(int id) {
    const auto it = sAudioEffectSources.find(id);
    return it != sAudioEffectSources.end() && it->second ? it->second->time() : 0.0f;
}

Ref<AudioSource> Sound2D::QueryEffect(int id) {
    const auto it = sAudioEffectSources.find(id);
    return it != sAudioEffectSources.end() ? it->second : Ref<AudioSource>();
}

void Sound2D::PlayBackground(const std::string& clipResName, float volume, float fadeInDuration,
                             float lastFadeoutDuration) {
    Sound2D* player = Player("music played");
    if (!player) return;
    // The first call makes a silent placeholder, so the steps below always have an old source to
    // fade and destroy.
    if (!sAudioBackgroundSource) sAudioBackgroundSource = player->object().AddComponent<AudioSource>();
    AudioSource* old = sAudioBackgroundSource.Get();
    // Both tests matter: the same music is started afresh if its source has stopped, and other
    // music replaces a playing one.
    if (old->isPlaying() && clipResName == sLastClipResName) return;

    // The old music fades out under the new one and goes once it is silent.
    Tweens::KillTarget(*old);
    FadeVolume(*old, 0.0f, lastFadeoutDuration);
    const Ref<AudioSource> fading = old;
    Tweens::DelayedCall(lastFadeoutDuration,
                        [fading] {
                            // Looked up again when the delay ends, because the source may have
                            // been destroyed in the meantime.
                            if (AudioSource* source = fading.Get()) source->world().Destroy(source);
                        })
        .SetUnscaledTime()
        .SetTarget(old);

    sLastClipResName = clipResName;
    AudioSource* music = player->object().AddComponent<AudioSource>();
    sAudioBackgroundSource = music;
    music->setClip(player->LoadClip(clipResName));
    music->setLoop(true);
    music->setMute(IsBackgroundMute());
    // Starts silent, as the fade below runs from the current volume up to `volume`.
    music->setVolume(0.0f);
    Tweens::KillTarget(*music);
    FadeVolume(*music, volume, fadeInDuration);
    music->Play();
}

void Sound2D::StopBackground() {
    AudioSource* music = sAudioBackgroundSource.Get();
    if (!music || !music->isPlaying()) return;
    music->Stop();
    // Forgets the stopped clip's name. When nothing is playing, the method returns earlier and
    // leaves the name as it was.
    sLastClipResName.clear();
}

bool Sound2D::IsSoundEffectMute() {
    if (sFirstReadSoundEffectMute) {
        // Only a stored 1 means muted; a missing key reads as 0, unmuted.
        sIsSoundEffectMute = Prefs::GetInt(sEffectMuteKey, 0) == 1;
        sFirstReadSoundEffectMute = false;
    }
    return sIsSoundEffectMute;
}

void Sound2D::setIsSoundEffectMute(bool mute) {
    Prefs::SetInt(sEffectMuteKey, mute ? 1 : 0);
    // Saved at once, like every other switch the player flips.
    Prefs::Save();
    sIsSoundEffectMute = mute;
    // The cache now holds the latest value, so the getter need not go to the store.
    sFirstReadSoundEffectMute = false;
    // Covers pooled sources whether busy or idle; one added later gets the switch in PlayEffect.
    for (const Ref<AudioSource>& pooled : sAudioEffectSourceBuffer)
        if (AudioSource* source = pooled.Get()) source->setMute(mute);
}

bool Sound2D::IsBackgroundMute() {
    if (sFirstReadBackgroundMute) {
        sIsBackgroundMute = Prefs::GetInt(sBackgroundMuteKey, 0) == 1;
        sFirstReadBackgroundMute = false;
    }
    return sIsBackgroundMute;
}

void Sound2D::setIsBackgroundMute(bool mute) {
    Prefs::SetInt(sBackgroundMuteKey, mute ? 1 : 0);
    Prefs::Save();
    sIsBackgroundMute = mute;
    sFirstReadBackgroundMute = false;
    // With no music source yet there is nothing to change: PlayBackground applies the switch to
    // each source it makes.
    if (AudioSource* music = sAudioBackgroundSource.Get()) music->setMute(mute);
}
