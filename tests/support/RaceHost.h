#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HostWorld.h"
#include "engine/host/SafeAreaInsets.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/app/Sound2DKey2AudioProxy.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/app/shell/PopupPanel.h"
#include "game/app/shell/QZApplicationImp.h"
#include "game/data/GameManager.h"
#include "game/data/GameSaveEpoch.h"
#include "game/race/GameScene.h"
#include "game/world/GameWorldUtils.h"
#include "support/GameTestWorld.h"

/// The race scene over the real assets, headless, on the scripted platform doubles: the active
/// shell variant on an application object, the hub started as the start-up gate leaves it, an
/// event system for the pointer, then "GameScene" loaded straight in (no loading scene).
class RaceHost {
public:
    static constexpr int sScreenWidth = 1080;
    static constexpr int sScreenHeight = 1920;

    /// Saved values the host starts from, written before the hub starts.
    struct Save {
        std::map<std::string, int> ints;
        std::map<std::string, std::string> strings;

        /// A save whose player has finished `playTimes` races, so the run opens that level.
        static Save AtLevel(int playTimes) {
            Save save;
            save.ints["gamePlayTimes"] = playTimes;
            return save;
        }
    };

    /// The application object's shell; the active variant unless a test brings its own.
    using AddShell = std::function<void(SceneObject&)>;

    /// `assets`: a copy of the shipped assets a test may take files from.
    explicit RaceHost(const Save& save = {}, std::filesystem::path assets = GameTestWorld::RepoAssets(),
                      AddShell addShell = nullptr)
        : host(std::move(assets)) {
        // A store of this version, so the hub's epoch check keeps the saved values.
        Prefs::SetInt(GameSaveEpoch::EpochKey, GameSaveEpoch::RequiredEpoch);
        for (const auto& [key, value] : save.ints)
            Prefs::SetInt(key, value);
        for (const auto& [key, value] : save.strings)
            Prefs::SetString(key, value);
        PrepareHostWorld(host.world);
        // The game's application object names the layers at start-up; without the names every
        // mask built from them is empty and the wheels find no road.
        GameWorldUtils::RegisterLayerNames();
        ApplyHostScreen(host.world, sScreenWidth, sScreenHeight, SafeAreaInsets());
        SceneObject* app = host.world.CreateObject("App");
        if (addShell)
            addShell(*app);
        else
            app->AddComponent<QZApplicationImp>();
        SampleSound2D::OnKey2Audio = &Sound2DKey2AudioProxy::OnKey2Audio;
        SampleSound2D::OnKey2AudioNoParam = &Sound2DKey2AudioProxy::OnKey2AudioNoParam;
        GameManager::Init();
    }

    /// Loads the scene and runs one frame; the scene's controller, or null when it did not load.
    GameScene* Load(const std::string& sceneName = "GameScene") {
        if (!host.world.Service<SceneManager>().LoadScene(sceneName)) return nullptr;
        host.Frames(1);
        return scene();
    }
    /// Closes whatever the lobby visit opened by itself (the task popup of a later level's first
    /// visit), as the player would before pressing to start.
    void ClosePopups() {
        for (PopupPanel* popup : host.world.FindObjectsOfType<PopupPanel>())
            popup->Close();
        host.Frames(1);
    }
    GameScene* scene() {
        for (GameScene* found : host.world.FindObjectsOfType<GameScene>(true))
            return found;
        return nullptr;
    }
    /// Loads the scene, presses the screen's centre to start the race and keeps holding for
    /// `frames` frames; the scene's controller, or null when it did not load.
    GameScene* StartRace(int frames) {
        GameScene* loaded = Load();
        if (!loaded) return nullptr;
        Press(Centre());
        Frames(frames);
        return loaded;
    }
    /// The T on the object named `name` (a popup's host, say), or null.
    template <class T> T* HostedBy(const char* name) {
        SceneObject* found = host.world.Find(name);
        return found ? found->GetComponent<T>() : nullptr;
    }
    float timeScale() { return host.world.clock().timeScale(); }
    /// How many taps of `button` the click event counted.
    int Clicks(const std::string& button) const {
        int n = 0;
        for (const auto& entry : host.events->Named("gt_all_button_click"))
            if (entry.parameters && entry.parameters->value("button_name", "") == button) ++n;
        return n;
    }

    // Pointer and back key, played at the next frame's input stage (screen pixels, bottom left).
    // A press in the first 0.3 s of game time starts the race without the start's boost kick (the
    // boost's own gate), so the vehicle pulls away on its engine alone: let time pass first, as a
    // player does, to see the start as played.
    void Press(Vec2 at) { Push(InputEventType::PointerDown, at); }
    void Move(Vec2 at) { Push(InputEventType::PointerMove, at); }
    void Release(Vec2 at) { Push(InputEventType::PointerUp, at); }
    void Back() {
        Push(InputEventType::BackDown, {});
        Push(InputEventType::BackUp, {});
    }
    static Vec2 Centre() { return Vec2(sScreenWidth / 2.0f, sScreenHeight / 2.0f); }

    void Frames(int n) { host.Frames(n); }
    void Seconds(double seconds) { host.Seconds(seconds); }

    GameTestWorld host;

private:
    void Push(InputEventType type, Vec2 at) {
        InputEvent event;
        event.type = type;
        event.position = at;
        host.world.Service<Input>().Push(event);
    }
};
