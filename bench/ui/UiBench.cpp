// A lobby-sized canvas laid out and listed for drawing each frame through the interface
// toolkit, against a floor that lays out the same rects with a plain loop and writes the same
// quads (one per image, one per character of the labels) into plain arrays.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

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
#include "support/RatioReporter.h"

namespace {
constexpr int sRows = 30;
constexpr int sImagesPerRow = 9;
constexpr float sListWidth = 1000, sListHeight = 1800;  // canvas units
constexpr float sLabelWidth = 200;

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
        for (int r = 0; r < sRows; ++r) {
            SceneObject* row = world.CreateObject("Row", &list->transform());
            row->UseTransform<RectTransform>().setSizeDelta(Vec2(1000, 60));
            row->AddComponent<HorizontalLayoutGroup>();
            for (int i = 0; i < sImagesPerRow; ++i) {
                SceneObject* cell = world.CreateObject("Cell", &row->transform());
                cell->UseTransform<RectTransform>().setSizeDelta(Vec2(100, 60));
                cell->AddComponent<Image>();
            }
            SceneObject* label = world.CreateObject("Label", &row->transform());
            label->UseTransform<RectTransform>().setSizeDelta(Vec2(sLabelWidth, 60));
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
        lobby.labels[size_t(n % sRows)]->setText("金币 " + std::to_string(n));
        ++n;
        Canvas::ForceUpdateCanvases(lobby.world);
        lobby.world.Service<UiService>().BuildDrawList();
        benchmark::DoNotOptimize(lobby.world.Service<UiService>().drawList());
    }
}
BENCHMARK(LayoutAndDrawList300Graphics)->Unit(benchmark::kMicrosecond);

/// The same tree without the toolkit: rows stacked down the list, each row's cells side by side
/// sharing its width (the label by its text's width, as the layout groups do), and the quads
/// written in screen pixels.
class PlainLobby {
public:
    PlainLobby() {
        for (int r = 0; r < sRows; ++r)
            mLabels.push_back("金币 " + std::to_string(r * 100));
    }

    void Frame(int n) {
        mLabels[size_t(n % sRows)] = "金币 " + std::to_string(n);
        mVertices.clear();
        mIndices.clear();
        mBatches = 0;
        int texture = -1;  // 0 plain white, 1 the glyph page
        const float screenW = 1080, screenH = 1920;
        const float listLeft = (screenW - sListWidth) / 2, listTop = (screenH + sListHeight) / 2;
        const float rowHeight = sListHeight / sRows;
        for (int r = 0; r < sRows; ++r) {
            const float top = listTop - rowHeight * float(r);
            const std::u32string glyphs = Decode(mLabels[size_t(r)]);
            const float labelPreferred = float(glyphs.size()) * sGlyphAdvance;
            // Cells without preferred widths share what the label leaves, as flexible children do.
            const float cells = float(sImagesPerRow + 1);
            const float spare = (sListWidth - labelPreferred) / cells;
            float x = listLeft;
            for (int i = 0; i < sImagesPerRow; ++i) {
                if (texture != 0) ++mBatches, texture = 0;
                Quad(x, top - rowHeight, x + spare, top);
                x += spare;
            }
            if (texture != 1) ++mBatches, texture = 1;
            float pen = x;
            for (size_t g = 0; g < glyphs.size(); ++g, pen += sGlyphAdvance)
                if (glyphs[g] != U' ')  // a space moves the pen and draws nothing
                    Quad(pen, top - rowHeight / 2 - sGlyphAdvance / 2, pen + sGlyphAdvance,
                         top - rowHeight / 2 + sGlyphAdvance / 2);
        }
    }
    const std::vector<UiVertex>& vertices() const { return mVertices; }
    int batches() const { return mBatches; }

private:
    static constexpr float sGlyphAdvance = 28;  // canvas units per character

    static std::u32string Decode(const std::string& text) {
        std::u32string out;
        for (size_t i = 0; i < text.size();) {
            const auto c = static_cast<unsigned char>(text[i]);
            const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
            char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
            for (int k = 1; k <= extra && i + size_t(k) < text.size(); ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(text[i + size_t(k)]) & 0x3F);
            out.push_back(cp);
            i += size_t(extra) + 1;
        }
        return out;
    }
    void Quad(float x0, float y0, float x1, float y1) {
        const auto base = uint32_t(mVertices.size());
        const Color white(1, 1, 1, 1);
        mVertices.push_back({Vec3(x0, y0, 0), Vec2(0, 0), white});
        mVertices.push_back({Vec3(x0, y1, 0), Vec2(0, 1), white});
        mVertices.push_back({Vec3(x1, y1, 0), Vec2(1, 1), white});
        mVertices.push_back({Vec3(x1, y0, 0), Vec2(1, 0), white});
        const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        mIndices.insert(mIndices.end(), quad, quad + 6);
    }

    std::vector<std::string> mLabels;
    std::vector<UiVertex> mVertices;
    std::vector<uint32_t> mIndices;
    int mBatches = 0;
};

void PlainLayoutAndQuads(benchmark::State& state) {
    PlainLobby lobby;
    int n = 0;
    for (auto _ : state) {
        lobby.Frame(n++);
        benchmark::DoNotOptimize(lobby.vertices().data());
    }
}
BENCHMARK(PlainLayoutAndQuads)->Unit(benchmark::kMicrosecond);

/// Says what each side drew, so a floor that drifts from the toolkit's output shows.
void ReportOutput() {
    Lobby lobby;
    Canvas::ForceUpdateCanvases(lobby.world);
    const UiDrawList& list = lobby.world.Service<UiService>().BuildDrawList();
    size_t vertices = 0;
    for (const UiDrawLayer& layer : list.layers)
        vertices += layer.vertices.size();
    PlainLobby plain;
    plain.Frame(0);
    std::printf("ui lobby output: ours %zu vertices in %zu batches, floor %zu vertices in %d batches\n",
                vertices, list.BatchCount(), plain.vertices().size(), plain.batches());
}
}  // namespace

int main(int argc, char** argv) {
    ReportOutput();
    return RunWithRatios(argc, argv, {{"ui_layout", "LayoutAndDrawList300Graphics", "PlainLayoutAndQuads"}});
}
