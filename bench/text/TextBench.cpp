#include <benchmark/benchmark.h>

#include <SDL2/SDL_rwops.h>
#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/text/TextGenerator.h"
#include "engine/text/TextService.h"
#include "engine/text/Utf8.h"
#include "support/RatioReporter.h"

namespace {

// The lobby's texts at the 540-wide window (half the 1080 reference): buttons, counters, a mission
// list and a notice, each in its rect's width in canvas units.
struct Item {
    const char* text;
    int fontSize;
    float width;
};

const Item sLobby[] = {
    {"金币 12,450", 36, 260},
    {"钻石 380", 36, 220},
    {"体力 25/30", 36, 240},
    {"开始比赛", 52, 420},
    {"车库", 40, 180},
    {"商店", 40, 180},
    {"排行榜", 40, 180},
    {"每日任务", 40, 220},
    {"设置", 32, 140},
    {"邮件", 32, 140},
    {"第 12 关：沙漠公路", 40, 560},
    {"最高速度 186 公里/小时", 32, 420},
    {"任务一：在一场比赛中击倒三名对手，并且不被击倒。", 32, 640},
    {"任务二：使用氮气加速累计二十秒，领取双倍金币奖励！", 32, 640},
    {"任务三：驾驶新摩托完成五场比赛（任意关卡）。", 32, 640},
    {"领取奖励", 36, 260},
    {"已完成", 32, 200},
    {"限时礼包：今日购买即送「闪电」涂装与两千金币，机会难得，不要错过。", 36, 800},
    {"好友「疾风骑士」向你发起挑战：谁能先到达终点？", 32, 800},
    {"健康游戏忠告\n抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。"
     "适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。",
     44, 900},
    {"升级引擎", 32, 220},
    {"升级轮胎", 32, 220},
    {"升级装甲", 32, 220},
    {"等级 7", 28, 160},
    {"经验 1,280 / 2,000", 28, 300},
    {"新赛季即将开始，排名前一百的车手将获得专属头像框和大量钻石。", 32, 760},
    {"观看视频，免费获得一次复活机会", 32, 600},
    {"连续登录第 5 天", 32, 360},
    {"返回", 36, 160},
    {"确定", 36, 160},
};

constexpr float sScale = 0.5f;  // screen pixels per canvas unit in the window

int Pixels(int fontSize) {
    return std::max(1, int(std::lround(float(fontSize) * sScale)));
}

// The engine's layout of every text, done again each frame as if every string had changed.
void EngineLayout(benchmark::State& state) {
    World world;
    TextService& service = world.Service<TextService>();
    if (!service.defaultFont()) {
        state.SkipWithError("no CJK font installed");
        return;
    }
    std::vector<TextSettings> settings;
    for (const Item& item : sLobby) {
        TextSettings s;
        s.text = item.text;
        s.fontSize = item.fontSize;
        s.extents = Vec2(item.width, 0.0f);
        s.scaleFactor = sScale;
        settings.push_back(s);
    }
    for (auto _ : state)
        for (const TextSettings& s : settings) {
            TextLayout layout = TextGenerator::Generate(service, s);
            benchmark::DoNotOptimize(layout.glyphs.data());
        }
}

struct FloorGlyph {
    char32_t c;
    float x;
    float y;
};

// The same strings wrapped at the same widths by a plain loop over SDL_ttf's glyph metrics: one
// face per size opened over the font file held in memory, break before whichever glyph overflows.
// SDL_ttf's own per-face glyph cache is small, so on a screen of many distinct ideographs some
// glyphs are loaded again each frame: that is part of what the plain loop costs, and the engine's
// metric cache is what saves it.
void PlainWrapFloor(benchmark::State& state) {
    World world;  // only for the font's path, found the way the game finds it
    TextService& service = world.Service<TextService>();
    if (!service.defaultFont()) {
        state.SkipWithError("no CJK font installed");
        return;
    }
    std::ifstream in(service.defaultFont()->path(), std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::map<int, TTF_Font*> faces;
    for (const Item& item : sLobby) {
        const int px = Pixels(item.fontSize);
        if (!faces.count(px))
            faces[px] = TTF_OpenFontIndexRW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, px, 0);
    }
    std::vector<std::u32string> texts;
    for (const Item& item : sLobby)
        texts.push_back(Utf8::Decode(item.text));
    std::vector<FloorGlyph> glyphs;
    for (auto _ : state) {
        for (size_t t = 0; t < texts.size(); ++t) {
            TTF_Font* face = faces[Pixels(sLobby[t].fontSize)];
            const float limit = sLobby[t].width * sScale;
            const float lineSkip = float(TTF_FontLineSkip(face));
            glyphs.clear();
            float x = 0.0f;
            float y = 0.0f;
            for (char32_t c : texts[t]) {
                if (c == U'\n') {
                    x = 0.0f;
                    y -= lineSkip;
                    continue;
                }
                int minX, maxX, minY, maxY, advance = 0;
                TTF_GlyphMetrics32(face, Uint32(c), &minX, &maxX, &minY, &maxY, &advance);
                if (x > 0.0f && x + float(advance) > limit) {
                    x = 0.0f;
                    y -= lineSkip;
                }
                glyphs.push_back({c, x / sScale, y / sScale});
                x += float(advance);
            }
            benchmark::DoNotOptimize(glyphs.data());
        }
    }
    for (auto& [px, face] : faces)
        TTF_CloseFont(face);
}

}  // namespace

BENCHMARK(EngineLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainWrapFloor)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv, {{"text_layout", "EngineLayout", "PlainWrapFloor"}});
}
