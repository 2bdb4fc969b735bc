#pragma once
#include "game/world/SceneBase.h"

/// The race-and-lobby scene's controller. For now it only starts the scene as every scene
/// starts (the world bend, the menu music, the default shadow); the race flow grows here.
class GameScene final : public SceneBase {
public:
    Page page() const override { return Page::GameScene; }
};
