/*
 * Supplies two small components for the template tests, together with the log that records when
 * they are created. RegisterTestComponents makes them known to a world under the names that
 * templates use. Templates then fill their registered fields, and OnCreate adds an entry to
 * CreationLog, from which tests read the order. The log is shared by all worlds, so a test clears
 * it before relying on its contents.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/resources/DataAsset.h"
#include "engine/scene/ComponentRegistry.h"

/// Creation callbacks, in the order they ran, as "label" entries.
inline std::vector<std::string>& CreationLog() {
    // Because the function is inline, each source file that includes this header gets the same
    // vector.
    static std::vector<std::string> log;
    return log;
}

class Spinner final : public Component {
public:
    float mSpeed = 1.0f;
    Ref<SceneObject> mWheel;

    // The entry carries the node's name, so spinners on equally named nodes leave equal entries.
    void OnCreate() override { CreationLog().push_back("spinner:" + object().name()); }
};

enum class ProbeMode { Idle, Loop, PingPong };

/// Carries one field of every serialised kind and notes what it saw at creation.
class Probe final : public Component {
public:
    // The defaults are visible values such as 7 and 1.0, so a test can tell a field that was never
    // written from one set to zero.
    int mCount = 7;
    float mSpeed = 1.0f;
    bool mFlag = false;
    std::string mLabel;
    Vec3 mAxis = Vec3(0, 1, 0);
    Color mTint = Color::White();
    ProbeMode mMode = ProbeMode::Idle;
    std::vector<int> mList;
    Ref<SceneObject> mTarget;
    Ref<Spinner> mSpinner;
    std::vector<Ref<Transform>> mPoints;
    std::shared_ptr<DataAsset> mConfig;

    // These two flags are not registered as fields, so a template cannot set them; OnCreate is
    // their only writer here.
    bool mSpinnerSetAtCreate = false;
    bool mTargetSetAtCreate = false;

    void OnCreate() override {
        mSpinnerSetAtCreate = bool(mSpinner);
        mTargetSetAtCreate = bool(mTarget);
        CreationLog().push_back(mLabel);
    }

    // The text names are the keys templates use under "fields". The enum is also given a table,
    // since its values are written as names.
    static void RegisterType(ComponentRegistry& registry) {
        registry.Register<Probe>("Probe")
            .Field("count", &Probe::mCount)
            .Field("speed", &Probe::mSpeed)
            .Field("flag", &Probe::mFlag)
            .Field("label", &Probe::mLabel)
            .Field("axis", &Probe::mAxis)
            .Field("tint", &Probe::mTint)
            .Enum("mode", &Probe::mMode,
                  {{"Idle", ProbeMode::Idle}, {"Loop", ProbeMode::Loop}, {"PingPong", ProbeMode::PingPong}})
            .Field("list", &Probe::mList)
            .Field("target", &Probe::mTarget)
            .Field("spinner", &Probe::mSpinner)
            .Field("points", &Probe::mPoints)
            .Field("config", &Probe::mConfig);
    }
};

/// Registers the test types in the world's registry (as an area's start-up function would).
inline void RegisterTestComponents(World& world) {
    // The registry is a service of one world, so each new world needs its own registration.
    ComponentRegistry& registry = world.Service<ComponentRegistry>();
    registry.Register<Spinner>("Spinner").Field("speed", &Spinner::mSpeed).Field("wheel", &Spinner::mWheel);
    Probe::RegisterType(registry);
}
