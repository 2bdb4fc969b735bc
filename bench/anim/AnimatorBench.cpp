/*
 * Times a world frame with 200 animated rigs of 20 bones against a floor that samples a clip and
 * writes the bone rotations itself. MakeController supplies the curves to both benchmarks and
 * BuildRig the bones, and each runs one frame before its timed loop. RunWithRatios then gets the
 * two names as a pair.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "support/RatioReporter.h"

namespace {

constexpr int sAnimators = 200;
constexpr int sBones = 20;
constexpr double sFrame = 1.0 / 60;

// Names both the curves' bones and the rig's objects; the two have to agree for a curve to match
// its bone.
std::string BoneName(int i) {
    return "Bone" + std::to_string(i);
}

// Two looping states turning every bone (and moving the first), with a trigger fading between them.
std::shared_ptr<AnimatorController> MakeController() {
    nlohmann::json clips = nlohmann::json::array();
    for (int c = 0; c < 2; ++c) {
        nlohmann::json curves = nlohmann::json::array();
        for (int b = 0; b < sBones; ++b) {
            // Five keys from 0 to 1 s, so a clip lasts one second. In clip 1, bone 3 has at key 2
            // (0.5 s) the angles 0, 43 and 10, from 2 * 10 * 2 + 3 and 5 * 2.
            nlohmann::json keys = nlohmann::json::array();
            for (int k = 0; k <= 4; ++k)
                keys.push_back({{"t", k * 0.25}, {"v", {0, (c + 1) * 10 * k + b, 5 * k}}});
            curves.push_back({{"bone", BoneName(b)}, {"property", "euler"}, {"keys", keys}});
        }
        // Added after the rotation curves, so that curve b stays bone b's rotation; the
        // hand-written floor counts on this when it samples by bone index.
        curves.push_back({{"bone", BoneName(0)},
                          {"property", "position"},
                          {"keys", {{{"t", 0}, {"v", {0, 0, 0}}}, {{"t", 1}, {"v", {0, 0.1 * c, 0}}}}}});
        clips.push_back({{"name", c == 0 ? "walk" : "run"}, {"loop", true}, {"curves", curves}});
    }
    // Both transitions wait for the same trigger, so each firing sends an animator to the state it
    // is not in.
    const nlohmann::json json = {
        {"parameters", {{{"name", "Switch"}, {"type", "trigger"}}}},
        {"clips", clips},
        {"layers",
         {{{"name", "Base Layer"},
           {"states", {{{"name", "walk"}, {"clip", "walk"}}, {{"name", "run"}, {"clip", "run"}}}},
           {"transitions",
            {{{"from", "walk"},
              {"to", "run"},
              {"duration", 0.2},
              {"conditions", {{{"parameter", "Switch"}, {"mode", "if"}}}}},
             {{"from", "run"},
              {"to", "walk"},
              {"duration", 0.2},
              {"conditions", {{{"parameter", "Switch"}, {"mode", "if"}}}}}}}}}}};
    return AnimatorController::FromJson(json);
}

/// Rigs of 20 bones: a spine of 8 with three limbs of 4.
std::vector<Transform*> BuildRig(World& world, int index) {
    std::vector<Transform*> bones;
    SceneObject* root = world.CreateObject("Rider" + std::to_string(index));
    root->transform().setPosition(Vec3(float(index), 0, 0));
    Transform* parent = &root->transform();
    for (int b = 0; b < sBones; ++b) {
        // Bones 0 to 7 form the spine, and bones 8, 12 and 16 each start a limb at its last bone.
        // Every other bone hangs from the one made before it.
        if (b == 8 || b == 12 || b == 16) parent = bones[7];
        Transform* t = &world.CreateObject(BoneName(b), parent)->transform();
        t->setLocalPosition(Vec3(0, 0.1f, 0));
        bones.push_back(t);
        parent = t;
    }
    return bones;
}

void Animators200x20Bones(benchmark::State& state) {
    World world;
    const auto controller = MakeController();
    std::vector<Animator*> animators;
    for (int i = 0; i < sAnimators; ++i) {
        BuildRig(world, i);
        // The animator belongs on the rig's root, which BuildRig does not return, so it is looked
        // up by its numbered name.
        Animator* a = world.Find("Rider" + std::to_string(i))->AddComponent<Animator>();
        a->setController(controller);
        animators.push_back(a);
    }
    world.RunFrame(sFrame);
    int frame = 0;
    for (auto _ : state) {
        // Every animator fades once a second, spread over the frames.
        animators[size_t(frame % sAnimators)]->SetTrigger("Switch");
        // With two triggers a frame, 100 animators apart, each animator fires every 100 frames,
        // about 1.7 s of world time: animator 5 at frames 5, 105 and 205. A fade takes 12 frames,
        // so about 24 animators are fading at once.
        animators[size_t((frame + 100) % sAnimators)]->SetTrigger("Switch");
        world.RunFrame(sFrame);
        ++frame;
    }
    state.counters["bones"] = double(sAnimators * sBones);
}
BENCHMARK(Animators200x20Bones)->Unit(benchmark::kMicrosecond);

/// Floor: the same frame with the same curves sampled and written to the same bones by hand.
void HandWrittenPose200x20Bones(benchmark::State& state) {
    World world;
    const auto controller = MakeController();
    const AnimationClip& clip = *controller->layers()[0].states[0].clip;
    std::vector<std::vector<Transform*>> rigs;
    for (int i = 0; i < sAnimators; ++i)
        rigs.push_back(BuildRig(world, i));
    world.RunFrame(sFrame);
    float time = 0;
    for (auto _ : state) {
        time += float(sFrame);
        // Wraps the time into the clip's one second, so 1.25 s samples at 0.25.
        const float t = time - std::floor(time);
        for (auto& rig : rigs)
            for (int b = 0; b < sBones; ++b) {
                const Vec4 q = clip.Sample(size_t(b), t);
                rig[size_t(b)]->setLocalRotation(Quat(q.x, q.y, q.z, q.w));
            }
        // The floor pays for the world's own frame too, so the ratio compares whole frames and not
        // just the posing.
        world.RunFrame(sFrame);
    }
}
BENCHMARK(HandWrittenPose200x20Bones)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv, {{"animators", "Animators200x20Bones", "HandWrittenPose200x20Bones"}});
}
