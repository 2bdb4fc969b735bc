#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/PhaseList.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorldService.h"
#include "engine/time/Clock.h"
#include "engine/time/DelayedCalls.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/MainThreadQueue.h"
#include "engine/time/MonotonicClock.h"
#include "engine/time/RoutineRunner.h"
#include "engine/time/WallClock.h"

/// Everything one host runs: scenes, objects, clocks, the frame loop and its
/// schedulers. Exactly one exists at a time; a test makes a fresh one and gets
/// a clean engine.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent() { return sCurrent != nullptr; }

    // Objects
    /// Made in the active scene (or under parent, in its scene), active.
    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    /// At the end of this frame, or after delaySeconds of scaled time. A second call is harmless.
    void Destroy(SceneObject* object, float delaySeconds = 0.0f);
    void Destroy(Component* component, float delaySeconds = 0.0f);
    /// Now: callbacks run and every Ref turns false before this returns.
    void DestroyImmediate(SceneObject* object);
    void DestroyImmediate(Component* component);
    /// Moves the object's root into the scene that survives scene loads.
    void KeepAcrossLoads(SceneObject* object);
    /// First active object with that name, or a path "Root/Child"; loaded scenes only.
    SceneObject* Find(std::string_view nameOrPath) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : mObjects)
            if (o->IsAlive() && (includeInactive || o->activeInHierarchy()))
                if (T* c = o->GetComponent<T>()) return c;
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : mObjects)
            if (o->IsAlive() && (includeInactive || o->activeInHierarchy()))
                for (T* c : o->GetComponents<T>())
                    out.push_back(c);
        return out;
    }
    size_t objectCount() const { return mObjects.size(); }

    // Scenes
    Scene& CreateScene(std::string name);
    /// Destroys the scene's objects now and forgets the scene.
    void UnloadScene(Scene& scene);
    Scene* FindScene(std::string_view name) const;
    Scene* FindScene(int handle) const;
    Scene& activeScene() const { return *mActiveScene; }
    void SetActiveScene(Scene& scene);
    /// Holds the objects kept across loads.
    Scene& persistentScene() const { return *mPersistentScene; }
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return mScenes; }
    Event<const Scene&> onSceneUnloaded;

    // Time and scheduling
    Clock& clock() { return mClock; }
    WallClock& wallClock() { return mWallClock; }
    /// Real time at the moment of the call, for budgets inside one frame.
    MonotonicClock& monotonicClock() { return mMonotonicClock; }
    FrameLoop& loop() { return mLoop; }
    RoutineRunner& routines() { return mRoutines; }
    DelayedCalls& delayedCalls() { return mDelayedCalls; }
    MainThreadQueue& mainQueue() { return *mMainQueue; }
    std::shared_ptr<MainThreadQueue> mainQueueShared() { return mMainQueue; }

    /// One frame of the loop with this much unscaled time passed.
    void RunFrame(double unscaledDeltaSeconds) { mLoop.RunFrame(*this, unscaledDeltaSeconds); }

    /// The world's single T (T derives WorldService and is constructible from World&),
    /// made on first use.
    template <class T> T& Service() {
        for (auto& [type, service] : mServices)
            if (type == std::type_index(typeid(T))) return static_cast<T&>(*service);
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        mServices.emplace_back(std::type_index(typeid(T)), std::move(owned));
        return ref;
    }
    template <class T> T* FindService() const {
        for (auto& [type, service] : mServices)
            if (type == std::type_index(typeid(T))) return static_cast<T*>(service.get());
        return nullptr;
    }

    void RequestQuit() { mQuitRequested = true; }
    bool quitRequested() const { return mQuitRequested; }

    // Application state, delivered to every live component.
    void BroadcastFocus(bool focused);
    void BroadcastPause(bool paused);
    void BroadcastQuit();

    /// Runs a component callback, logging anything it throws with the type's tag.
    template <class F> static void Guard(const Component& c, const char* callback, F&& call) {
        try {
            call();
        } catch (const std::exception& ex) {
            LogThrow(c, callback, ex.what());
        } catch (...) {
            LogThrow(c, callback, "non-standard exception");
        }
    }

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;
    friend class FrameLoop;

    // Lifecycle, driven by the frame loop and by objects.
    void OnComponentAttached(Component& c);
    void RefreshActive(SceneObject& object);
    void ApplyActive(SceneObject& object, bool parentActive);
    void MakeLive(Component& c);
    void MakeDead(Component& c);
    void EnrolPhases(Component& c);
    void LeavePhases(Component& c);
    void QueueStart(Component& c);
    void RunStarts();
    void RunPhase(Phase phase, float dt);
    void ProcessDestroys();
    void ProcessTimedDestroys();
    void TearDown(SceneObject& object);
    void TearDownComponent(Component& c);
    void RemoveRoot(SceneObject& object);
    void AddRoot(SceneObject& object, Scene& scene);
    void SetSceneRecursive(SceneObject& object, Scene* scene);
    void MoveRoot(SceneObject& object, int index);
    void RetireReplaced(std::unique_ptr<Component> old);
    void CompactComponents(SceneObject& object);
    static void LogThrow(const Component& c, const char* callback, const char* what);

    static inline World* sCurrent = nullptr;

    Clock mClock;
    WallClock mWallClock;
    MonotonicClock mMonotonicClock;
    FrameLoop mLoop;
    RoutineRunner mRoutines;
    DelayedCalls mDelayedCalls;
    std::shared_ptr<MainThreadQueue> mMainQueue;

    std::vector<std::pair<std::type_index, std::unique_ptr<WorldService>>> mServices;
    std::vector<std::unique_ptr<Scene>> mScenes;
    Scene* mActiveScene = nullptr;
    Scene* mPersistentScene = nullptr;
    int mNextSceneHandle = 1;

    std::vector<std::unique_ptr<SceneObject>> mObjects;
    PhaseList mUpdate{0};
    PhaseList mLateUpdate{1};
    PhaseList mFixedUpdate{2};
    std::vector<Ref<Component>> mPendingStarts;
    std::vector<Ref<SceneObject>> mDestroyQueue;
    std::vector<Ref<Component>> mComponentDestroyQueue;
    struct TimedDestroy {
        double due;  // scaled seconds
        Ref<SceneObject> object;
        Ref<Component> component;
    };
    std::vector<TimedDestroy> mTimedDestroys;
    // Memory of destroyed objects and components waits here until the phase lists have settled.
    std::vector<std::unique_ptr<SceneObject>> mObjectGraveyard;
    std::vector<std::unique_ptr<Component>> mComponentGraveyard;
    std::vector<Ref<SceneObject>> mObjectsWithHoles;  // destroyed components left null slots
    std::vector<Transform*> mMovedWatched;            // see Transform::Watch
    bool mQuitRequested = false;
    bool mTearingDown = false;
};
