#pragma once
#include "engine/core/Ref.h"
#include "game/app/shell/LoadingScene.h"

class Image;

/// The transition's cover: a full-screen image faded in and out over 0.3 s of
/// unscaled time, on an overlay canvas above every other interface.
class LoadingSceneFade : public LoadingScene {
public:
    static constexpr int CoverSortingOrder = 32000;
    static constexpr float sFadeSeconds = 0.3f;

    Image* image() const { return mImage.Get(); }
    void setImage(Image* image) { mImage = image; }

    void Enter(std::function<void()> callback) override;
    void Exit(std::function<void()> callback) override;

private:
    void BringCoverToFront();
    void FadeTo(float alpha, std::function<void()> callback);

    Ref<Image> mImage;  // "image" in the scene asset
};
