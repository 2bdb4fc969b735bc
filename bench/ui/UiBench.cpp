#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {
// A lobby-sized canvas: 30 rows of a layout group holding an icon, a label and eight images.
struct Lobby {
    World world;
    Canvas* canvas = nullptr;
    std::vector<Text*> labels;

    Lobby() {
        world.Service<Screen>().SetSize(1080, 1920);
        SceneObject* root = world.CreateObject("Canvas");
        canvas = root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>();
        SceneObject* list = world.CreateObject("List", &canvas->rectTransform());
        list->UseTransform<RectTransform>().setSizeDelta(Vec2(1000, 1800));
        list->AddComponent<VerticalLayoutGroup>();
        for (int r = 0; r < 30; ++r) {
            SceneObject* row = world.CreateObject("Row", &list->transform());
            row->UseTransform<RectTransform>().setSizeDelta(Vec2(1000, 60));
            row->AddComponent<HorizontalLayoutGroup>();
            for (int i = 0; i < 9; ++i) {
                SceneObject* cell = world.CreateObject("Cell", &row->transform());
                cell->UseTransform<RectTransform>().setSizeDelta(Vec2(100, 60));
                cell->AddComponent<Image>();
            }
            SceneObject* label = world.CreateObject("Label", &row->transform());
            label->UseTransform<RectTransform>().setSizeDelta(Vec2(200, 60));
            Text* text = label->AddComponent<Text>();
            text->setText("金币 " + std::to_string(r * 100));
            labels.push_back(text);
        }
    }
};

void LayoutAndDrawList300Graphics(benchmark::State& state) {
    Lobby lobby;
    int n = 0;
    for (auto _ : state) {
        // One label changes each frame, as the wallet does; everything is laid out and listed again.
        lobby.labels[size_t(n % 30)]->setText("金币 " + std::to_string(n));
        ++n;
        Canvas::ForceUpdateCanvases(lobby.world);
        lobby.world.Service<UiService>().BuildDrawList();
        benchmark::DoNotOptimize(lobby.world.Service<UiService>().drawList());
    }
}
BENCHMARK(LayoutAndDrawList300Graphics)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
