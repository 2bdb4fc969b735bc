// Per-frame cost of 10,000 running tweens (8,000 on plain values, 2,000 moving transforms),
// against a floor that writes the same eased values to the same targets in a bare loop.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/core/Transform.h"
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

// The same work without the runner: the same eased yoyo values written to the same kinds of
// targets, plain floats and local positions of 2,000 transforms.
void Floor(benchmark::State& state) {
    World world;  // the frame loop's own cost is in both
    struct Value {
        float end, duration;
        float* value;
    };
    struct Move {
        Vec3 end;
        Transform* transform;
    };
    std::vector<float> values(sValueTweens, 0.0f);
    std::vector<Value> items;
    for (int i = 0; i < sValueTweens; ++i)
        items.push_back({1.0f + float(i % 7), 1.0f + float(i % 5), &values[size_t(i)]});
    std::vector<Move> moves;
    for (int i = 0; i < sTransformTweens; ++i)
        moves.push_back({Vec3(float(i % 11), 1.0f, 2.0f), &world.CreateObject("mover")->transform()});
    world.RunFrame(sFrame);
    double elapsed = 0;
    // Yoyo: odd loops run backwards.
    auto eased = [](double time, float duration) {
        const double loops = time / duration;
        const double whole = std::floor(loops);
        double t = loops - whole;
        if (int64_t(whole) % 2 == 1) t = 1.0 - t;
        return Easing::Evaluate(Ease::OutQuad, float(t));
    };
    Timed(state, sFloorNsPerFrame, [&] {
        world.RunFrame(sFrame);
        elapsed += sFrame;
        for (Value& item : items)
            *item.value = item.end * eased(elapsed, item.duration);
        for (Move& move : moves)
            move.transform->setLocalPosition(move.end * eased(elapsed, 2.0f));
        benchmark::ClobberMemory();
    });
    benchmark::DoNotOptimize(values.data());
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
