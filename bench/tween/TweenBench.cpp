// Per-frame cost of 10,000 running tweens (8,000 on plain values, 2,000 moving transforms),
// against a floor that does the same eased interpolation in a bare loop.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int sValueTweens = 8000;
constexpr int sTransformTweens = 2000;
constexpr double sFrame = 1.0 / 60;

double sTweenNsPerFrame = 0;
double sFloorNsPerFrame = 0;

template <class F> void Timed(benchmark::State& state, double& nsPerIteration, F&& body) {
    const auto begin = std::chrono::steady_clock::now();
    int64_t n = 0;
    for (auto _ : state) {
        body();
        ++n;
    }
    const auto end = std::chrono::steady_clock::now();
    if (n > 0) nsPerIteration = std::chrono::duration<double, std::nano>(end - begin).count() / double(n);
}

void TenThousandTweens(benchmark::State& state) {
    World world;
    std::vector<float> values(sValueTweens, 0.0f);
    for (int i = 0; i < sValueTweens; ++i) {
        float* v = &values[size_t(i)];
        Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f + float(i % 7),
                          1.0f + float(i % 5))
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::OutQuad);
    }
    for (int i = 0; i < sTransformTweens; ++i) {
        Transform& t = world.CreateObject("mover")->transform();
        Tweens::LocalMove(t, Vec3(float(i % 11), 1.0f, 2.0f), 2.0f).SetLoops(-1, LoopType::Yoyo);
    }
    world.RunFrame(sFrame);  // every tween has read its start
    Timed(state, sTweenNsPerFrame, [&] { world.RunFrame(sFrame); });
    benchmark::DoNotOptimize(values.data());
}

// The same arithmetic without the runner: what the values alone would cost.
void Floor(benchmark::State& state) {
    World world;  // an empty frame, so the floor includes the loop's own cost
    struct Item {
        float start, end, duration, elapsed;
        float* value;
    };
    std::vector<float> values(sValueTweens + sTransformTweens * 3, 0.0f);
    std::vector<Item> items;
    for (size_t i = 0; i < values.size(); ++i)
        items.push_back({0.0f, 1.0f + float(i % 7), 1.0f + float(i % 5), 0.0f, &values[i]});
    Timed(state, sFloorNsPerFrame, [&] {
        world.RunFrame(sFrame);
        for (Item& item : items) {
            item.elapsed += float(sFrame);
            float t = item.elapsed / item.duration;
            t -= float(int(t));
            *item.value = item.start + (item.end - item.start) * Easing::Evaluate(Ease::OutQuad, t);
        }
        benchmark::ClobberMemory();
    });
}

}  // namespace

BENCHMARK(TenThousandTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(Floor)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("per-frame cost of %d tweens: %.1f us\n", sValueTweens + sTransformTweens,
                sTweenNsPerFrame / 1000.0);
    if (sFloorNsPerFrame > 0) std::printf("ratio tween %.2f\n", sTweenNsPerFrame / sFloorNsPerFrame);
    return 0;
}
