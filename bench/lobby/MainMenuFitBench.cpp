// The lobby's main menu on the shipped layout at 1080 × 1920: a whole fit (safe area, banner
// reservation, top bar, progress area, both cards and the lifted feature column) against a
// floor that writes the same placements into the same rects; and the check that runs after
// every frame, with nothing changed, against a floor that only reads what it compares.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/shell/ZelvadDisplayAds.h"
#include "game/data/GameManager.h"
#include "game/lobby/MainMenuPanel.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"
#include "support/RatioReporter.h"

namespace {

GameTestWorld::Setup WithShell() {
    GameTestWorld::Setup setup;
    setup.shell = true;
    return setup;
}

/// The menu under a stretched "HomePage" on the root canvas, initialised and fitted once.
struct Lobby {
    GameTestWorld host{WithShell()};
    GameCanvas ui{host.world};
    RectTransform* page = nullptr;
    MainMenuPanel* menu = nullptr;

    Lobby() {
        GameManager::Init();
        SceneObject* home = host.world.CreateObject("HomePage", &ui.rect());
        home->UseTransform<RectTransform>().Stretch();
        page = &dynamic_cast<RectTransform&>(home->transform());
        SceneObject* object = QZUtils::Instantiate(MainMenuPanel::sLayoutTemplatePath, page);
        menu = object->GetComponent<MainMenuPanel>();
        menu->Initialize();
        host.Frames(2);
    }
};

/// What a fit leaves in a rect it places. The panel itself is stretched over the safe area and
/// the progress area re-anchored; the other rects only move and scale.
struct Placement {
    RectTransform* rect;
    bool anchored;  // anchors and pivot are written too
    Vec2 anchorMin, anchorMax, pivot, size, position;
    Vec3 scale;
};

std::vector<Placement> PlacementsOf(MainMenuPanel& menu) {
    std::vector<Placement> placed;
    auto add = [&](Transform* t, bool anchored) {
        if (auto* rect = dynamic_cast<RectTransform*>(t))
            placed.push_back({rect, anchored, rect->anchorMin(), rect->anchorMax(), rect->pivot(),
                              rect->sizeDelta(), rect->anchoredPosition(), rect->localScale()});
    };
    add(&menu.transform(), true);
    add(menu.transform().Find("ProgressArea"), true);
    for (const char* path :
         {"TopBar", "TopBar/LevelText", "TopBar/SettingsButton", "TopBar/CoinItem", "TopBar/GemItem",
          "TopBar/EnergyItem", "FeatureButtons", "Btn/LeftButtonGround", "Btn/RightButtonGround"})
        add(menu.transform().Find(path), false);
    return placed;
}

void MenuFit(benchmark::State& state) {
    Lobby lobby;
    for (auto _ : state) {
        lobby.menu->FitLayout();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(MenuFit)->Unit(benchmark::kMicrosecond);

void MenuFitFloor(benchmark::State& state) {
    Lobby lobby;
    lobby.menu->FitLayout();
    const std::vector<Placement> placed = PlacementsOf(*lobby.menu);
    for (auto _ : state) {
        for (const Placement& p : placed) {
            if (p.anchored) {
                p.rect->setAnchorMin(p.anchorMin);
                p.rect->setAnchorMax(p.anchorMax);
                p.rect->setPivot(p.pivot);
                p.rect->setSizeDelta(p.size);
            }
            p.rect->setAnchoredPosition(p.position);
            p.rect->setLocalScale(p.scale);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(MenuFitFloor)->Unit(benchmark::kMicrosecond);

void MenuRefitCheck(benchmark::State& state) {
    Lobby lobby;
    for (auto _ : state) {
        lobby.menu->LateUpdate(0.0f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(MenuRefitCheck);

void MenuRefitCheckFloor(benchmark::State& state) {
    Lobby lobby;
    const Screen& screen = lobby.host.world.Service<Screen>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(lobby.page->rect());
        benchmark::DoNotOptimize(screen.safeArea());
        benchmark::DoNotOptimize(ZelvadDisplayAds::BannerReservedPixels());
    }
}
BENCHMARK(MenuRefitCheckFloor);

}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv,
                         {{"menu_fit", "MenuFit", "MenuFitFloor"},
                          {"menu_refit_check", "MenuRefitCheck", "MenuRefitCheckFloor"}});
}
