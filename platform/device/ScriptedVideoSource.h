#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/VideoSource.h"

class World;

/// Video for tests: every player's source shares one script, which says what size of picture
/// a Play brings (none: no picture ever) and records the calls.
class ScriptedVideoSource final : public VideoSource {
public:
    struct PlayCall {
        std::string url;
        bool loop = false;
        int width = 0;  // what the player asked for
        int height = 0;
    };
    struct Script {
        int width = 0;  // of the picture a Play brings; 0 for none
        int height = 0;
        std::vector<PlayCall> plays;
        int stops = 0;
    };

    /// Installs the scripted source as the world's, replacing any; returns the shared script.
    static std::shared_ptr<Script> Install(World& world, int width, int height);

    explicit ScriptedVideoSource(std::shared_ptr<Script> script) : mScript(std::move(script)) {}

    void Play(const std::string& url, bool loop, int width, int height) override;
    void Stop() override;
    bool NextFrame(VideoFrame& frame) override;

private:
    std::shared_ptr<Script> mScript;
    bool mPending = false;
};
