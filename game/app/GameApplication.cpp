#include "game/app/GameApplication.h"

#include "engine/render/Graphics.h"
#include "game/app/Sound2DKey2AudioProxy.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/world/GameWorldUtils.h"

#include <array>
#include <exception>
#include <utility>

#include "engine/core/HostStatics.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/app/kit/WaittingDialog.h"
#include "game/app/shell/LoadingScene.h"
#include "game/app/shell/ZelvadDisplayAds.h"
#include "game/app/shell/ZelvadRewardAds.h"
#include "game/data/ConfigManager.h"
#include "game/data/GameManager.h"
#include "game/data/TaskManager.h"
#include "game/data/tables/MessageTemplate.h"
#include "game/lobby/RatePanel.h"
#include "game/lobby/RealNameDialog.h"
#include "game/startup/HealthyGamingNoticePanel.h"
#include "game/startup/SplashNode.h"
#include "game/startup/ZelvoStartupGate.h"
#include "platform/common/Platform.h"

namespace {
constexpr std::array<const char*, 3> sReminderRows{"notify:nextday", "notify:thirdday", "notify:fourthday"};
}  // namespace

const bool GameApplication::sResetRegistered = HostStatics::Add([] {
    GameApplication::StartupScene = "GameScene";
    GameApplication::ForcedLanguage = "chinese";
});

/// What the start-up callbacks share for the life of the application object.
struct GameApplication::StartupState {
    Ref<GameApplication> app;
    Ref<HealthyGamingNoticePanel> startupNotice;  // none until shown, or when its template is missing
    std::function<void()> enterGame;              // made once, on first use
};

GameApplication* GameApplication::Instance() {
    (void)sResetRegistered;
    if (auto* existing = dynamic_cast<GameApplication*>(QZApplication::Current())) return existing;
    SceneObject* host = World::Current().CreateObject("GameApplication");
    GameApplication* made = host->AddComponent<GameApplication>();
    return made && !made->mDuplicate ? made : nullptr;
}

void GameApplication::LockPortrait() {
    ScreenSettings& screen = Platform::Of(World::Current()).screen();
    // Rotation is allowed to portrait alone, which is no rotation at all.
    screen.setAutoRotate(false);
    screen.setOrientation(RequestedOrientation::Portrait);
}

void GameApplication::OnCreate() {
    auto* first = dynamic_cast<GameApplication*>(QZApplication::Current());
    if (first && first != this) {
        // Instance() made one before the boot scene's own woke; running the sequence
        // again would show a second notice and start a second gate.
        Log::Warning("[GameApplication] an application object already exists; \"{}\" is removed",
                     object().name());
        mDuplicate = true;
        world().Destroy(&object());
        return;
    }
    mStartup = std::make_shared<StartupState>();
    mStartup->app = this;
    // Layer names are per run: every later lookup by name (physics masks, cameras) needs them.
    GameWorldUtils::RegisterLayerNames();

    LockPortrait();
    QZApplicationImp::OnCreate();
    ForcedLanguage = "chinese";
    // Added last, so its answer wins: every language table loads its Chinese variant.
    mLanguageHook = ConfigManager::onLanguageConvert.Add([](const std::string&) { return ForcedLanguage; });
    World::Current().Service<Graphics>().setTargetFrameRate(60);
    // Quality level 2, expensive changes included: the desktop records it.
    Platform::Of(world()).screen().setQualityLevel(2);
    // Sound keys resolve through the sound table from here on.
    SampleSound2D::OnKey2Audio = &Sound2DKey2AudioProxy::OnKey2Audio;
    SampleSound2D::OnKey2AudioNoParam = &Sound2DKey2AudioProxy::OnKey2AudioNoParam;
    // One finger steers; a second one must not start a second drag.
    world().Service<Input>().setMultiTouchEnabled(false);
    GameManager::setNeedRealNameVerified(false);

    Ref<GameApplication> self(this);
    mStartup->startupNotice = HealthyGamingNoticePanel::Show(
        [self] {
            if (GameApplication* app = self.Get()) app->OnNoticeDone();
        },
        true);
}

void GameApplication::OnNoticeDone() {
    SceneObject* gateObject = world().CreateObject("ZelvoStartupGate");
    world().KeepAcrossLoads(gateObject);
    auto* gate = gateObject->AddComponent<ZelvoStartupGate>();
    if (!mStartup->enterGame) {
        Ref<GameApplication> self(this);
        mStartup->enterGame = [self] {
            if (GameApplication* app = self.Get()) app->EnterGame();
        };
    }
    gate->Begin(mStartup->enterGame);
}

void GameApplication::EnterGame() {
    if (HealthyGamingNoticePanel* notice = mStartup->startupNotice.Get()) notice->Close();
    // The ad controllers and the first scene rely on the hub, so it starts first.
    GameManager::Init();
    // The rewarded controller first: the display controller nudges its SDK start.
    ZelvadRewardAds::EnableAfterStartup();
    ZelvadDisplayAds::EnableAfterStartup();
    // Only now: the hub's epoch check may have cleared the store the tasks load from.
    TaskManager::Instance();
    if (StartupScene.empty()) return;
    StartRoutine(LoadStartupSceneAsync());
}

Routine GameApplication::LoadStartupSceneAsync() {
    // The first scene comes straight in, without the transition scene.
    SceneOperation load = world().Service<SceneManager>().LoadSceneAsync(StartupScene, SceneLoadMode::Single);
    if (load.IsDone() && load.IsFailed()) {
        Log::Warning("[GameApplication] startup scene \"{}\" cannot load: {}", StartupScene, load.error());
        co_return;
    }
    while (!load.IsDone())
        co_await NextFrame();
}

void GameApplication::OpenRatePanel(std::function<void(bool liked)> choice) {
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(choice));
    try {
        RatePanel::Create([shared](bool liked) {
            if (*shared) std::exchange(*shared, nullptr)(liked);
        });
    } catch (const std::exception& error) {
        Log::Warning("[Rate] rating popup unavailable ({}); answered as not liked", error.what());
        if (*shared) std::exchange(*shared, nullptr)(false);
    }
}

void GameApplication::LauchRealNameSystem() {
    onRealNameVerifiedInfoGetted.Add([](const RealNameVerifiedModel& info) {
        if (!info.isRealNameVerified) GameManager::setNeedRealNameVerified(true);
    });
    onAntiAddictionNotified.Add([](const AntiAddictionResultModel& result) {
        if (result.antiAddictionPolicy == AntiAddictionPolicy::Adult ||
            result.antiAddictionPolicy == AntiAddictionPolicy::NotAdult)
            GameManager::setNeedRealNameVerified(false);
        RealNameDialog::AntiAddictionNotified(result);
    });
    RegisterAntiAddictionService();
    GetRealNameVerifiedInfo();
}

void GameApplication::OnCloudParamsCallback() {
    onGetRemoteParamsFailed.Remove(this, &GameApplication::OnCloudParamsCallback);
    onGetRemoteParamsCompleted.Remove(this, &GameApplication::OnCloudParamsCallback);
    onGetRemoteParamsError.Remove(this, &GameApplication::OnCloudParamsCallback);
    WaittingDialog::Hide();
    GameManager::Init();
    TaskManager::Instance();
    const Ref<GameApplication> self(this);
    auto enter = [self] {
        if (GameApplication* app = self.Get()) app->Login();
        GameManager::ShowBanner();
        LoadingScene::GotoScene(StartupScene, "LoadingScene");
    };
    SceneObject* node = world().Find("SplashNode");
    SplashNode* splash = node ? node->GetComponent<SplashNode>() : nullptr;
    if (!splash) {
        // Without its splash the older path still reaches the game.
        Log::Warning("[GameApplication] no \"SplashNode\" in the open scene; the splash is skipped");
        enter();
        return;
    }
    splash->Show(enter);
}

void GameApplication::OnFocus(bool focused) {
    if (mDuplicate) return;
    ClearAllLocalNotifications();
    if (focused) return;
    ScheduleReminders();
}

void GameApplication::ScheduleReminders() {
    std::array<std::string, 3> texts;
    for (size_t i = 0; i < sReminderRows.size(); ++i) {
        const auto row = MessageTemplate::Tem(std::string(sReminderRows[i]));
        if (!row) {
            Log::Warning("[GameApplication] MessageTemplate has no row \"{}\"; that reminder is empty",
                         sReminderRows[i]);
            continue;
        }
        texts[i] = GameManager::GetText(row->text);
    }
    AddCommonLocalNotifications(texts[0], texts[1], texts[2]);
}

void GameApplication::ApplyCheatLanguage(const std::string& language) {
    ForcedLanguage = language == "chinese" ? "chinese" : "english";
    Prefs::SetString(CheatLanguageKey, ForcedLanguage);
    Prefs::Save();
}

void GameApplication::OnDestroy() {
    if (mLanguageHook != 0) ConfigManager::onLanguageConvert.Remove(mLanguageHook);
}
