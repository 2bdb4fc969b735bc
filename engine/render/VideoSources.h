#pragma once
#include <functional>
#include <memory>

#include "engine/core/WorldService.h"
#include "engine/render/VideoSource.h"

class World;

/// The world's maker of video sources, which the platform installs. With none installed a
/// video player plays without pictures.
class VideoSources final : public WorldService {
public:
    using Factory = std::function<std::unique_ptr<VideoSource>()>;

    explicit VideoSources(World&) {}

    /// Replaces the factory; an empty one removes it.
    void Install(Factory factory) { mFactory = std::move(factory); }
    bool HasFactory() const { return bool(mFactory); }
    /// Null when nothing is installed.
    std::unique_ptr<VideoSource> Open() const { return mFactory ? mFactory() : nullptr; }

private:
    Factory mFactory;
};
