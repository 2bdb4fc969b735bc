#pragma once
#include <memory>
#include <string_view>

class ObjectTemplate;

/// The race HUD's templates, read from the data asset "UI/GameSceneHudResources" (each field a
/// template path): the race and boss containers that replace a modern HUD's own, the chest icon
/// and the whole HUD.
class GameSceneHudResources {
public:
    static constexpr std::string_view sPath = "UI/GameSceneHudResources";
    static constexpr std::string_view sDefaultHudPath = "UI/Prefabs_1/Game/InGameHud";

    std::shared_ptr<ObjectTemplate> inGameNode;
    std::shared_ptr<ObjectTemplate> bossNode;
    std::shared_ptr<ObjectTemplate> gameBox;
    std::shared_ptr<ObjectTemplate> inGameHud;

    /// The holder, or null when the asset is absent or not an object. A field naming a missing
    /// template stays null.
    static std::shared_ptr<GameSceneHudResources> Load();
    /// The holder's HUD, else the template at the default path; null when neither exists.
    static std::shared_ptr<ObjectTemplate> ResolveHud();
};
