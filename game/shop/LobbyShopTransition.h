#pragma once

/// The garage and the weapon shop open additively over the lobby; while one lies over it the
/// lobby is paused and leaves its input (the back key too) to the shop.
// TODO(shop): the transitions themselves (EnterFromLobby, RequestExitToLobby) and their warm-ups;
// for now only the paused-lobby flag and its check against the loaded scenes.
class LobbyShopTransition {
public:
    LobbyShopTransition() = delete;

    static constexpr const char* sMotorcycleSceneName = "MotorcycleScene";
    static constexpr const char* sWeaponSceneName = "WeaponScene";

    /// A shop scene lies over the lobby.
    static bool LobbyPaused() { return sLobbyPaused; }
    /// Clears the paused state when neither shop scene is loaded, so a lobby that comes back by
    /// a reload never stays paused.
    static void SyncWithLoadedScenes();

private:
    friend class LobbyShopTransitionTestAccess;

    static inline bool sLobbyPaused = false;
    static const bool sResetRegistered;  // back to the start with every host
};
