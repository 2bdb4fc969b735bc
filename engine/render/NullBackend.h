#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/RenderBackend.h"

/// Draws nothing and remembers what each camera would have drawn in the last frame, so
/// tests can check culling, order and one-off draws without a GPU.
class NullBackend final : public RenderBackend {
public:
    struct CameraPass {
        Ref<Camera> camera;
        std::string cameraName;
        std::vector<Ref<Renderer>> renderers;
        std::vector<MeshDraw> draws;
        bool fog = false;  // the fog switch while this camera drew
    };

    void BeginFrame(Graphics& graphics) override;
    void RenderCamera(Graphics& graphics, Camera& camera, std::span<Renderer* const> visible,
                      std::span<const MeshDraw> draws) override;
    void EndFrame(Graphics& graphics) override;

    /// The last frame's camera passes in the order they ran.
    const std::vector<CameraPass>& lastFrame() const { return mDone; }

private:
    std::vector<CameraPass> mCurrent;
    std::vector<CameraPass> mDone;
};
