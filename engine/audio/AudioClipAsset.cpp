/*
 * Lets the resource system build audio clip assets from wav and ogg files. The loader reads the
 * whole file, has AudioClip measure the bytes and wraps the resulting clip, so an asset is made
 * only around a clip that loaded.
 */
#include "engine/audio/AudioClipAsset.h"

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

void AudioClipAsset::RegisterLoader(Resources& resources) {
    resources.RegisterLoader<AudioClipAsset>(
        "AudioClip", {"wav", "ogg"}, [](const ResourceFile& file) -> std::shared_ptr<AudioClipAsset> {
            const std::optional<std::string> bytes = file.ReadAll();
            if (!bytes) return nullptr;
            std::string error;
            // The extension only selects this loader; the format is told from the bytes, so Ogg
            // data named .wav still loads.
            std::shared_ptr<AudioClip> clip =
                AudioClip::FromBytes(std::vector<uint8_t>(bytes->begin(), bytes->end()), file.path, &error);
            if (!clip) {
                Log::Warning("[Audio] audio clip \"{}\" does not load: {}", file.path, error);
                return nullptr;
            }
            return std::make_shared<AudioClipAsset>(std::move(clip));
        });
}
