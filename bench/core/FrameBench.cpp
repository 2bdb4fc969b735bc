/*
 * Measures what a world frame costs as objects, delayed calls and waiting routines pile up, beside
 * a frame of an empty world. The filled worlds run one frame before timing, so first-frame work
 * stays out of the loop. The ratio sets 1,000 updating objects with 9,000 idle ones against the
 * same 1,000 alone, which shows what idle objects add.
 */
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "support/RatioReporter.h"

namespace {
constexpr double sFrame = 1.0 / 60;

class Spinner : public Component {
public:
    void Update(float dt) override { mAngle += dt; }
    float mAngle = 0;
};

class Inert : public Component {};

class Waiter : public Component {
public:
    // Sleeps 1,000 s at a time, which is 60,000 frames of 1/60 s, so nearly every timed frame
    // finds the routine still waiting.
    Routine Wait() {
        for (;;)
            co_await WaitSeconds(1000.0f);
    }
};

class Host : public Component {};

void BuildObjects(World& world, int updating, int idle) {
    for (int i = 0; i < updating; ++i)
        world.CreateObject("u")->AddComponent<Spinner>();
    for (int i = 0; i < idle; ++i)
        world.CreateObject("i")->AddComponent<Inert>();
    world.RunFrame(sFrame);  // starts
}

void Frame1kUpdating(benchmark::State& state) {
    World world;
    BuildObjects(world, 1000, 0);
    for (auto _ : state)
        world.RunFrame(sFrame);
}
BENCHMARK(Frame1kUpdating);

void Frame10kObjects1kUpdating(benchmark::State& state) {
    World world;
    BuildObjects(world, 1000, 9000);
    for (auto _ : state)
        world.RunFrame(sFrame);
}
BENCHMARK(Frame10kObjects1kUpdating);

void Frame10kDelayedCalls(benchmark::State& state) {
    World world;
    Host* host = world.CreateObject("h")->AddComponent<Host>();
    // Due times are 1,000 s, 1,001 s and so on, so the first call comes due only after about
    // 60,000 frames.
    for (int i = 0; i < 10000; ++i)
        host->Schedule("Later", 1000.0f + float(i), [] {});
    world.RunFrame(sFrame);
    for (auto _ : state)
        world.RunFrame(sFrame);
}
BENCHMARK(Frame10kDelayedCalls);

void Frame1kWaitingRoutines(benchmark::State& state) {
    World world;
    for (int i = 0; i < 1000; ++i) {
        Waiter* w = world.CreateObject("w")->AddComponent<Waiter>();
        w->StartRoutine(w->Wait());
    }
    world.RunFrame(sFrame);
    for (auto _ : state)
        world.RunFrame(sFrame);
}
BENCHMARK(Frame1kWaitingRoutines);

void EmptyFrame(benchmark::State& state) {
    World world;
    for (auto _ : state)
        world.RunFrame(sFrame);
}
BENCHMARK(EmptyFrame);
}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv, {{"idle_objects", "Frame10kObjects1kUpdating", "Frame1kUpdating"}});
}
