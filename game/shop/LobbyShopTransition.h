#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

class EventSystem;
class GameScene;
class Scene;
class Texture;
class TextureAsset;

/// The garage and the weapon shop open additively over the lobby; while one lies over it the
/// lobby is hidden, deaf and paused and leaves its input (the back key too) to the shop. Closing
/// unloads the shop and hands the lobby back. Without a lobby to lie over, both ways go through
/// the loading scene instead.
class LobbyShopTransition {
public:
    LobbyShopTransition() = delete;

    static constexpr const char* GameSceneName = "GameScene";
    static constexpr const char* sMotorcycleSceneName = "MotorcycleScene";
    static constexpr const char* sWeaponSceneName = "WeaponScene";

    /// A shop scene lies over the lobby.
    static bool LobbyPaused() { return sLobbyPaused; }
    /// Run inside the caller's routine; the caller reads LobbyPaused after it to know whether the
    /// shop opened over the lobby.
    static Routine EnterFromLobby(std::string shopSceneName);
    /// Starts the closing routine on the application object, which outlives the shop scene;
    /// returns at once. refreshEquipment: the player left riding the chosen item.
    static void RequestExitToLobby(bool refreshEquipment);
    /// Forgets every transition state when neither shop scene is loaded, so a lobby that comes
    /// back by a reload never stays paused.
    static void SyncWithLoadedScenes();
    static bool IsShopSceneLoaded();
    /// The lobby's controller among the roots of "GameScene" and their descendants, inactive
    /// ones included; null when that scene is not loaded or holds none.
    static GameScene* FindGameScene();
    /// Switches off the first enabled event system below the lobby's roots and remembers it.
    static void DisableGameEventSystem(Scene& lobby);
    static void RestoreEventSystem();
    static void RestoreAfterFailedEnter(GameScene* gameScene, Scene* lobby);

private:
    friend class LobbyShopTransitionTestAccess;

    static Routine ExitToLobby(bool refreshEquipment);
    // The shop's scene set-up flattens the world bend and resets the ground shadow for the whole
    // process; the lobby would come back drawn with them, so they are kept across the visit.
    static void RememberLobbyGlobals();
    static void RestoreLobbyGlobals();

    struct LobbyGlobals {
        bool saved = false;
        float bendX = 0.0f;
        float bendY = 0.0f;
        float bendZ = 0.0f;
        // Held while the shop is open: the store evicts what nothing holds.
        std::shared_ptr<TextureAsset> shadowTexture;
        std::shared_ptr<Texture> renderedShadow;  // a shadow rendered at run time, not loaded
        float shadowWidth = 0.0f;
        float shadowHeight = 0.0f;
        float shadowOffset = 0.0f;
    };

    static inline bool sLobbyPaused = false;
    static inline std::string sOpenShopScene;
    static inline Ref<EventSystem> sDisabledEventSystem;
    static LobbyGlobals sLobbyGlobals;
    static const bool sResetRegistered;  // back to the start with every host
};
