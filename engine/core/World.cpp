/*
 * Runs one world: it owns the objects, scenes and services and takes components through their
 * callbacks. Attaching or activating leads to OnCreate, OnEnable, a queued OnStart and only then
 * the phase lists that RunPhase walks; MakeDead takes a component off them again. Destruction has
 * two halves: TearDown runs callbacks, unlinks and retires, while the memory waits in graveyards
 * until ProcessDestroys frees it. Callbacks may create, destroy or move things midway, so the code
 * sets flags before calling out, loops by index or over Ref snapshots, and checks state again
 * afterwards.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "engine/core/HostStatics.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"

namespace {
constexpr int sMaxSettleRounds = 16;  // callbacks that keep making work get cut off here
}

// Shared ownership lets a caller hold the queue past the world's end. Without a world the result
// is null.
std::shared_ptr<MainThreadQueue> CurrentMainQueue() {
    return World::HasCurrent() ? World::Current().mainQueueShared() : nullptr;
}

World::World() : mMainQueue(std::make_shared<MainThreadQueue>()) {
    assert(!sCurrent && "one world at a time");
    // Set before the rest, so code reached from here on can already use Current().
    sCurrent = this;
    // The global random sequence starts over with each world, whatever an earlier one drew from
    // it.
    Random::Global().Seed(0);
    HostStatics::ResetAll();
    // Made first and never unloaded, so it stays at the front of mScenes and Find looks through
    // the kept objects before the others.
    mPersistentScene = &CreateScene("DontDestroyOnLoad");
    mActiveScene = &CreateScene("Untitled");
}

World::~World() {
    mTearingDown = true;
    // Objects go first, with their callbacks, while the world is still current.
    for (int round = 0; round < sMaxSettleRounds && !mObjects.empty(); ++round) {
        // Roots are enough, since TearDown takes their subtrees along. Refs guard against one
        // root's callbacks destroying another, and a further round catches objects made by destroy
        // callbacks.
        std::vector<Ref<SceneObject>> roots;
        for (const auto& o : mObjects)
            if (!o->transform().parent()) roots.emplace_back(o.get());
        for (auto& r : roots)
            if (r) TearDown(*r);
    }
    // Objects left after the last round go without callbacks. The phase lists may still point at
    // components, so they settle before anything is freed.
    mRoutines.Clear();
    mDelayedCalls.Clear();
    mUpdate.Settle();
    mLateUpdate.Settle();
    mFixedUpdate.Settle();
    mObjects.clear();
    mComponentGraveyard.clear();
    mObjectGraveyard.clear();
    while (!mServices.empty())
        mServices.pop_back();  // newest first
    // Cleared last, so services can still reach the world while they are being destroyed.
    sCurrent = nullptr;
}

World& World::Current() {
    assert(sCurrent && "no world is running");
    return *sCurrent;
}

SceneObject* World::CreateObject(std::string name, Transform* parent) {
    Scene* scene = parent ? parent->object().mScene : mActiveScene;
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name), scene));
    SceneObject& object = *owned;
    // Mirrors the object's slot in mObjects, so that TearDown can remove it without a search.
    // Whoever moves an entry must update it.
    object.mWorldIndex = mObjects.size();
    mObjects.push_back(std::move(owned));

    // The transform is wired up by hand and already marked as created, so it doesn't pass through
    // OnComponentAttached. mComponents owns it; mTransform only points at it.
    auto transform = std::make_unique<Transform>();
    transform->mObject = &object;
    transform->mType = &ComponentTypeOf<Transform>();
    transform->mCreated = true;
    object.mTransform = transform.get();
    object.mComponents.reserve(4);  // room for the usual few, so adding them does not regrow the list
    object.mComponents.push_back(std::move(transform));

    if (parent) {
        // Linked directly instead of through SetParent: a new node has no watches to count and
        // starts dirty, so there is nothing to carry over.
        object.mTransform->mParent = parent;
        parent->mChildren.push_back(object.mTransform);
        object.mActiveInHierarchy = parent->object().activeInHierarchy();
        parent->OnHierarchyChanged();
    } else {
        scene->mRoots.push_back(&object);
        object.mActiveInHierarchy = true;
    }
    return &object;
}

void World::OnComponentAttached(Component& c) {
    SceneObject& object = *c.mObject;
    if (!object.mActiveInHierarchy) return;  // created when the object first becomes active
    // Set before the call, so switching the object off and on inside OnCreate can't run it twice.
    c.mCreated = true;
    Guard(c, "OnCreate", [&c] { c.OnCreate(); });
    // OnCreate may have destroyed or disabled the component, or deactivated its object, so all
    // three are checked again.
    if (c.IsAlive() && c.mEnabled && object.mActiveInHierarchy) MakeLive(c);
}

void World::MakeLive(Component& c) {
    if (c.mLive || c.mDestroying) return;
    // Raised first, so that MakeDead takes effect if OnEnable disables the component.
    c.mLive = true;
    Guard(c, "OnEnable", [&c] { c.OnEnable(); });
    if (!c.mLive) return;  // disabled itself in OnEnable
    // OnStart must come before the first phase call. A component switched on again later has
    // started already and joins its lists at once.
    if (c.mStarted)
        EnrolPhases(c);
    else
        QueueStart(c);
}

void World::MakeDead(Component& c) {
    if (!c.mLive) return;
    c.mLive = false;
    // Done before OnDisable: if that callback switches the component on again, the new enrolment
    // isn't undone here.
    LeavePhases(c);
    Guard(c, "OnDisable", [&c] { c.OnDisable(); });
}

void World::EnrolPhases(Component& c) {
    const Phase phases = c.mType->phases;
    const int order = c.mType->order;
    if (HasPhase(phases, Phase::Update)) mUpdate.Add(c, order);
    if (HasPhase(phases, Phase::LateUpdate)) mLateUpdate.Add(c, order);
    if (HasPhase(phases, Phase::FixedUpdate)) mFixedUpdate.Add(c, order);
}

void World::LeavePhases(Component& c) {
    mUpdate.Remove(c);
    mLateUpdate.Remove(c);
    mFixedUpdate.Remove(c);
}

void World::QueueStart(Component& c) {
    // One entry is enough however often the component is toggled; RunStarts looks at its state
    // when the turn comes.
    if (c.mStartQueued) return;
    c.mStartQueued = true;
    mPendingStarts.emplace_back(&c);
}

void World::RunStarts() {
    for (int round = 0; round < sMaxSettleRounds && !mPendingStarts.empty(); ++round) {
        // Swapped out so OnStart can queue more without disturbing this loop. New entries run in
        // the next round, and after 16 rounds they wait for the next call.
        std::vector<Ref<Component>> batch;
        batch.swap(mPendingStarts);
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (!c) continue;
            // Lowered even when the start is skipped: a component disabled while waiting must be
            // able to queue again once enabled.
            c->mStartQueued = false;
            if (!c->mLive || c->mStarted) continue;
            // Marked before the call, so enabling the component again inside OnStart doesn't queue
            // a second start.
            c->mStarted = true;
            Guard(*c, "OnStart", [c] { c->OnStart(); });
            if (ref && c->mLive) EnrolPhases(*c);
        }
        // The queue keeps its room: a level build queues thousands of starts at a time.
        batch.clear();
        // If new starts were queued, swapping would put them into a local that is about to vanish.
        if (mPendingStarts.empty()) mPendingStarts.swap(batch);
    }
}

void World::RunPhase(Phase phase, float dt) {
    switch (phase) {
    case Phase::Update:
        mUpdate.Run([dt](Component& c) { Guard(c, "Update", [&] { c.Update(dt); }); });
        break;
    case Phase::LateUpdate:
        mLateUpdate.Run([dt](Component& c) { Guard(c, "LateUpdate", [&] { c.LateUpdate(dt); }); });
        break;
    case Phase::FixedUpdate:
        mFixedUpdate.Run([dt](Component& c) { Guard(c, "FixedUpdate", [&] { c.FixedUpdate(dt); }); });
        break;
    default:
        break;
    }
}

void World::RefreshActive(SceneObject& object) {
    const Transform* parent = object.mTransform->parent();
    // A root is treated as having an active parent.
    ApplyActive(object, parent ? parent->object().mActiveInHierarchy : true);
}

void World::ApplyActive(SceneObject& object, bool parentActive) {
    // An object queued for destruction counts as inactive at any refresh, so it can't be switched
    // back on.
    const bool now = parentActive && object.mActiveSelf && !object.mDestroyQueued;
    if (now == object.mActiveInHierarchy) return;
    object.mActiveInHierarchy = now;
    const Ref<SceneObject> self(&object);
    // Index loops: callbacks may add components to this object.
    for (size_t i = 0; i < object.mComponents.size() && self && object.mActiveInHierarchy == now; ++i) {
        Component* c = object.mComponents[i].get();
        // A slot is empty after its component was torn down, until CompactComponents runs. The
        // loop itself ends once a callback flips the object's state, as the nested call has then
        // dealt with the components.
        if (!c || c->mDestroying) continue;
        if (now) {
            // Components attached while the object was inactive get their delayed OnCreate here.
            if (!c->mCreated) {
                c->mCreated = true;
                Guard(*c, "OnCreate", [c] { c->OnCreate(); });
            }
            if (c->IsAlive() && c->mEnabled && object.mActiveInHierarchy) MakeLive(*c);
        } else {
            MakeDead(*c);
            // Deactivating the object also stops routines; MakeDead alone doesn't.
            if (c->mRoutineCount > 0) mRoutines.StopAll(*c);
        }
    }
    if (!self) return;
    // Copied as Refs because callbacks may reorder or destroy children. They are passed the state
    // the object has by then, and those already in it return at once.
    std::vector<Ref<SceneObject>> children;
    children.reserve(object.mTransform->childCount());
    for (Transform* t : object.mTransform->mChildren)
        children.emplace_back(&t->object());
    for (auto& child : children)
        if (SceneObject* o = child.Get(); o && self) ApplyActive(*o, object.mActiveInHierarchy);
}

void World::Destroy(SceneObject* object, float delaySeconds) {
    if (!object || !object->IsAlive()) return;
    if (delaySeconds > 0) {
        // A delayed request leaves the object unmarked, so a plain Destroy can still overtake it;
        // ProcessTimedDestroys then finds nothing behind the Ref.
        mTimedDestroys.push_back({mClock.timeExact() + delaySeconds, Ref<SceneObject>(object), {}});
        return;
    }
    if (object->mDestroyQueued) return;
    // Prevents a second queue entry. The object isn't switched off here; that comes with its
    // teardown.
    object->mDestroyQueued = true;
    mDestroyQueue.emplace_back(object);
}

void World::Destroy(Component* component, float delaySeconds) {
    if (!component || !component->IsAlive()) return;
    // The world's code reads mTransform without null checks, so an object must keep its transform
    // for life.
    if (component == component->mObject->mTransform) {
        Log::Warning("[Scene] a transform can't be destroyed on its own; destroy \"{}\" instead",
                     component->name());
        return;
    }
    if (delaySeconds > 0) {
        mTimedDestroys.push_back({mClock.timeExact() + delaySeconds, {}, Ref<Component>(component)});
        return;
    }
    // Doubles are allowed in this queue: TearDownComponent returns when the component is no longer
    // alive.
    mComponentDestroyQueue.emplace_back(component);
}

void World::DestroyImmediate(SceneObject* object) {
    // The callbacks run now, but the memory still waits for ProcessDestroys.
    if (object) TearDown(*object);
}

void World::DestroyImmediate(Component* component) {
    if (!component || !component->IsAlive()) return;
    if (component == component->mObject->mTransform) {
        Log::Warning("[Scene] a transform can't be destroyed on its own; destroy \"{}\" instead",
                     component->name());
        return;
    }
    TearDownComponent(*component);
}

// Works in passes over one list of the subtree: disable everything, then call OnDestroy, then
// unlink and retire. No OnDestroy in this call starts before the disabling pass is through.
void World::TearDown(SceneObject& root) {
    if (!root.IsAlive()) return;
    // Already going down further up the stack (a destroy callback destroying its own object).
    if (root.mTransform->mDestroying) return;
    // The whole subtree, parents first; callbacks below may change the tree.
    std::vector<Ref<SceneObject>> nodes;
    // Children are pushed in reverse so that they pop in order: a root with A (holding A1) and B
    // is listed as root, A, A1, B.
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        nodes.emplace_back(o);
        // Keeps Destroy from queueing the node again and ApplyActive from switching it back on
        // while callbacks run.
        o->mDestroyQueued = true;
        for (auto it = o->mTransform->mChildren.rbegin(); it != o->mTransform->mChildren.rend(); ++it)
            stack.push_back(&(*it)->object());
    }
    // Components whose own teardown is under way further up the stack have had OnDestroy already.
    std::vector<const Component*> alreadyGoing;
    // Index loops: callbacks may add components to these objects.
    for (auto& ref : nodes) {
        SceneObject* o = ref.Get();
        if (!o) continue;
        for (size_t i = 0; i < o->mComponents.size(); ++i) {
            Component* c = o->mComponents[i].get();
            if (!c) continue;
            if (c->mDestroying) alreadyGoing.push_back(c);
            // From here on MakeLive refuses the component, so no callback can bring it back.
            c->mDestroying = true;
            MakeDead(*c);
            if (c->mRoutineCount > 0) mRoutines.StopAll(*c);
        }
    }
    for (auto& ref : nodes) {
        SceneObject* o = ref.Get();
        if (!o) continue;
        for (size_t i = 0; i < o->mComponents.size(); ++i) {
            Component* c = o->mComponents[i].get();
            // No OnCreate means no OnDestroy: components whose object was never active go without
            // a callback.
            if (!c || !c->mCreated || !c->IsAlive()) continue;
            if (std::find(alreadyGoing.begin(), alreadyGoing.end(), c) != alreadyGoing.end()) continue;
            Guard(*c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    }
    // Detach the subtree root; the rest leaves with it.
    if (root.IsAlive()) root.mTransform->DetachFromParent();
    std::vector<SceneObject*> retired;
    for (auto& ref : nodes) {
        SceneObject* o = ref.Get();
        if (!o) continue;
        // A callback may have moved a node out of the subtree: no live list may keep it.
        if (o != &root && !o->mTransform->IsChildOf(*root.mTransform)) o->mTransform->DetachFromParent();
        for (size_t i = 0; i < o->mComponents.size(); ++i) {
            Component* c = o->mComponents[i].get();
            if (!c) continue;
            // Has to follow the callbacks, since OnDestroy may itself have scheduled calls or
            // begun routines.
            if (c->mScheduledCount > 0) mDelayedCalls.CancelAll(*c);
            if (c->mRoutineCount > 0) mRoutines.StopAll(*c);
            c->Retire();
        }
        o->mActiveInHierarchy = false;
        o->mTransform->DropQueuedMove();  // its memory goes at the frame end
        o->Retire();
        retired.push_back(o);
        // Swap-remove from the object list; memory waits in the graveyard.
        const size_t index = o->mWorldIndex;
        std::unique_ptr<SceneObject> owned = std::move(mObjects[index]);
        // With four objects, removing index 1 moves the one at 3 into its place and sets that
        // one's mWorldIndex to 1. The last slot needs no move.
        if (index + 1 != mObjects.size()) {
            mObjects[index] = std::move(mObjects.back());
            mObjects[index]->mWorldIndex = index;
        }
        mObjects.pop_back();
        mObjectGraveyard.push_back(std::move(owned));
    }
    // Objects moved under the subtree by its callbacks go down with it rather than
    // keep a parent whose memory is freed at the end of the frame.
    std::vector<Ref<SceneObject>> strays;
    // Collected before any is torn down, because TearDown detaches the stray and so edits the
    // child list being walked here.
    for (SceneObject* o : retired)
        for (Transform* child : o->mTransform->mChildren)
            if (child->object().IsAlive()) strays.emplace_back(&child->object());
    for (auto& ref : strays)
        if (SceneObject* o = ref.Get()) TearDown(*o);
}

void World::TearDownComponent(Component& c) {
    if (!c.IsAlive() || c.mDestroying) return;
    // Raised before the callbacks, so destroying the same component from inside them returns at
    // the check above.
    c.mDestroying = true;
    MakeDead(c);
    if (c.mRoutineCount > 0) mRoutines.StopAll(c);
    if (c.mCreated) Guard(c, "OnDestroy", [&c] { c.OnDestroy(); });
    if (c.mScheduledCount > 0) mDelayedCalls.CancelAll(c);
    if (c.mRoutineCount > 0) mRoutines.StopAll(c);
    c.Retire();
    SceneObject& object = *c.mObject;
    for (auto& owned : object.mComponents) {
        if (owned.get() == &c) {
            // Moving the pointer out leaves an empty slot instead of shortening the list, so index
            // loops further up the stack don't skip a component. ProcessDestroys closes the gap.
            mComponentGraveyard.push_back(std::move(owned));
            mObjectsWithHoles.emplace_back(&object);
            break;
        }
    }
}

// Retires a component without OnDisable or OnDestroy. It is owned by the graveyard from here on.
void World::RetireReplaced(std::unique_ptr<Component> old) {
    old->mDestroying = true;
    old->Retire();
    mComponentGraveyard.push_back(std::move(old));
}

void World::CompactComponents(SceneObject& object) {
    std::erase_if(object.mComponents, [](const std::unique_ptr<Component>& c) { return !c; });
}

void World::ProcessTimedDestroys() {
    if (mTimedDestroys.empty()) return;
    const double now = mClock.timeExact();
    std::vector<TimedDestroy> due;
    std::erase_if(mTimedDestroys, [&](TimedDestroy& d) {
        if (d.due > now) return false;
        due.push_back(std::move(d));
        return true;
    });
    // Without a delay these join the ordinary queues, which ProcessDestroys empties right
    // afterwards.
    for (auto& d : due) {
        if (SceneObject* o = d.object.Get()) Destroy(o);
        if (Component* c = d.component.Get()) Destroy(c);
    }
}

// Frees retired memory, so it must not be called from inside a component callback: the component
// still running could be among those freed.
void World::ProcessDestroys() {
    ProcessTimedDestroys();
    for (int round = 0;
         round < sMaxSettleRounds && (!mDestroyQueue.empty() || !mComponentDestroyQueue.empty()); ++round) {
        // Both queues are swapped out because callbacks may fill them again, which the next round
        // handles. Anything left after 16 rounds stays queued for the next call.
        std::vector<Ref<Component>> components;
        components.swap(mComponentDestroyQueue);
        for (auto& ref : components)
            if (Component* c = ref.Get()) TearDownComponent(*c);
        std::vector<Ref<SceneObject>> objects;
        objects.swap(mDestroyQueue);
        for (auto& ref : objects)
            if (SceneObject* o = ref.Get()) TearDown(*o);
    }
    for (auto& ref : mObjectsWithHoles)
        if (SceneObject* o = ref.Get()) CompactComponents(*o);
    mObjectsWithHoles.clear();
    // The phase lists may still point at retired components: settle before freeing.
    mUpdate.Settle();
    mLateUpdate.Settle();
    mFixedUpdate.Settle();
    mComponentGraveyard.clear();
    mObjectGraveyard.clear();
}

void World::KeepAcrossLoads(SceneObject* object) {
    if (!object || !object->IsAlive()) return;
    // Scenes list whole trees by their root, so keeping a nested object keeps its root and
    // everything below that too.
    SceneObject& root = object->mTransform->root().object();
    if (root.mScene == mPersistentScene) return;
    // RemoveRoot looks in the object's current scene, so it must run before AddRoot changes
    // mScene.
    RemoveRoot(root);
    AddRoot(root, *mPersistentScene);
}

void World::RemoveRoot(SceneObject& object) {
    auto& roots = object.mScene->mRoots;
    roots.erase(std::remove(roots.begin(), roots.end(), &object), roots.end());
}

void World::AddRoot(SceneObject& object, Scene& scene) {
    scene.mRoots.push_back(&object);
    SetSceneRecursive(object, &scene);
}

void World::MoveRoot(SceneObject& object, int index) {
    auto& roots = object.mScene->mRoots;
    // Taken out before clamping, so an index past the end, such as the 1 << 30 from
    // SetAsLastSibling, lands in the last place.
    roots.erase(std::remove(roots.begin(), roots.end(), &object), roots.end());
    index = std::clamp(index, 0, int(roots.size()));
    roots.insert(roots.begin() + index, &object);
}

// Keeps the rule that an object carries the same scene as its root; RemoveRoot and MoveRoot rely
// on it to find the right list.
void World::SetSceneRecursive(SceneObject& object, Scene* scene) {
    object.mScene = scene;
    for (Transform* child : object.mTransform->mChildren)
        SetSceneRecursive(child->object(), scene);
}

SceneObject* World::Find(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    for (const auto& scene : mScenes) {
        if (!scene->isLoaded()) continue;
        for (SceneObject* root : scene->mRoots) {
            if (slash != std::string_view::npos) {
                // A path begins at a root: "A/B/C" needs a root called A, and Transform::Find then
                // follows "B/C". If that fails, a later root of the same name gets its turn.
                if (root->name() != nameOrPath.substr(0, slash)) continue;
                Transform* t = root->transform().Find(nameOrPath.substr(slash + 1));
                if (t && t->object().activeInHierarchy()) return &t->object();
                continue;
            }
            // An inactive root hides its whole tree from a search by plain name.
            if (!root->activeInHierarchy()) continue;
            if (root->name() == nameOrPath) return root;
            if (Transform* t = root->transform().FindDepthFirst(nameOrPath, false)) return &t->object();
        }
    }
    return nullptr;
}

Scene& World::CreateScene(std::string name) {
    // Handles count up and aren't reused. Scenes sit behind unique_ptr, so a returned reference
    // survives the growth of mScenes.
    mScenes.push_back(std::make_unique<Scene>(mNextSceneHandle++, std::move(name)));
    return *mScenes.back();
}

void World::UnloadScene(Scene& scene) {
    if (&scene == mPersistentScene) {
        Log::Warning("[Scene] the scene of objects kept across loads can't be unloaded");
        return;
    }
    // A copy, because each TearDown removes its root from scene.mRoots.
    std::vector<Ref<SceneObject>> roots(scene.mRoots.begin(), scene.mRoots.end());
    for (auto& r : roots)
        if (r) TearDown(*r);
    scene.mLoaded = false;
    // Raised while the scene still exists, so handlers can read it. They may change mScenes, which
    // is why the entry is looked up afterwards.
    onSceneUnloaded.Raise(scene);
    const auto it =
        std::find_if(mScenes.begin(), mScenes.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == mScenes.end()) return;  // already unloaded, from inside an unload handler
    // Held until the function ends, as the leftover roots are still read from it below.
    std::unique_ptr<Scene> owned = std::move(*it);
    mScenes.erase(it);
    if (mActiveScene == owned.get()) {
        mActiveScene = nullptr;
        // The earliest created scene that is loaded takes over, leaving out the persistent one.
        for (const auto& s : mScenes)
            if (s.get() != mPersistentScene && s->isLoaded()) {
                mActiveScene = s.get();
                break;
            }
        // New objects always need a home.
        if (!mActiveScene) mActiveScene = &CreateScene("Untitled");
    }
    // Any object that slipped in during the unload callbacks moves to the active scene.
    for (SceneObject* root : owned->mRoots)
        AddRoot(*root, *mActiveScene);
}

Scene* World::FindScene(std::string_view name) const {
    // Names needn't be unique; the scene created first wins, loaded or not.
    for (const auto& s : mScenes)
        if (s->name() == name) return s.get();
    return nullptr;
}

Scene* World::FindScene(int handle) const {
    for (const auto& s : mScenes)
        if (s->handle() == handle) return s.get();
    return nullptr;
}

void World::SetActiveScene(Scene& scene) {
    if (&scene == mPersistentScene) {
        Log::Warning("[Scene] the scene of objects kept across loads can't be the active scene");
        return;
    }
    mActiveScene = &scene;
}

namespace {
template <class F> void ForEachLive(const std::vector<std::unique_ptr<SceneObject>>& objects, F&& call) {
    // Collected first, since callbacks may create or destroy objects and upset the lists being
    // walked. Components added meanwhile miss this broadcast, and destroyed ones are skipped.
    std::vector<Ref<Component>> live;
    for (const auto& o : objects)
        for (const auto& c : o->components())
            if (c && c->isActiveAndEnabled()) live.emplace_back(c.get());
    for (auto& ref : live)
        if (Component* c = ref.Get()) call(*c);
}
}  // namespace

void World::BroadcastFocus(bool focused) {
    ForEachLive(mObjects, [focused](Component& c) { Guard(c, "OnFocus", [&] { c.OnFocus(focused); }); });
}

void World::BroadcastPause(bool paused) {
    ForEachLive(mObjects, [paused](Component& c) { Guard(c, "OnPause", [&] { c.OnPause(paused); }); });
}

void World::BroadcastQuit() {
    ForEachLive(mObjects, [](Component& c) { Guard(c, "OnQuit", [&] { c.OnQuit(); }); });
}

void World::LogThrow(const Component& c, const char* callback, const char* what) {
    // Only reports; the component is neither disabled nor destroyed here.
    Log::Error("[{}] {} threw: {}", c.type().name, callback, what);
}
