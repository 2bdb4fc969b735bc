/*
 * Registers the audio clip loader unless the resources already have one, so repeated calls are
 * harmless.
 */
#include "engine/audio/AudioLoaders.h"

#include "engine/audio/AudioClipAsset.h"
#include "engine/resources/Resources.h"

void RegisterAudioLoaders(Resources& resources) {
    if (!resources.HasLoader<AudioClipAsset>()) AudioClipAsset::RegisterLoader(resources);
}
