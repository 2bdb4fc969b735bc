#pragma once
#include <memory>

#include "engine/resources/Resource.h"

class AudioClip;
class Resources;

/// An audio clip loaded by resource path (NAME.wav or NAME.ogg). The clip's name is the
/// resource path, so what plays can be told by the path it was loaded from.
class AudioClipAsset final : public Resource {
public:
    explicit AudioClipAsset(std::shared_ptr<AudioClip> clip) : mClip(std::move(clip)) {}

    /// Never null for a loaded asset.
    const std::shared_ptr<AudioClip>& clip() const { return mClip; }

    static void RegisterLoader(Resources& resources);

private:
    std::shared_ptr<AudioClip> mClip;
};
