#pragma once
#include "engine/core/Component.h"

/// The base of every interactive scene's controller: the race-and-lobby scene and the two shop
/// scenes start the same way (normal time, a fresh world bend, the menu music and the default
/// ground shadow), and each says which page it is.
class SceneBase : public Component {
public:
    enum class Page { GameScene = 0, MotorcycleScene = 1, EditorScene = 2, WeaponScene = 3 };

    /// The downward bend of the race-and-lobby scene; the shop scenes are flat.
    static constexpr float sGameSceneBendY = -14.0f;
    static constexpr const char* sMenuMusicKey = "2001";

    virtual Page page() const = 0;

    /// Switches off every art-only spotlight below the controller (names starting "LightMesh"),
    /// inactive ones included.
    void HideArtSpotlights();

    // Scene steps; subclasses extend them and run the base step first.
    void OnCreate() override;
    void OnStart() override {}
    void Update(float dt) override { (void)dt; }
    void OnDestroy() override {}
};
