/*
 * Exercises the object and component rules of a World by running frames by hand and checking what
 * small components recorded. These journal or count their callbacks, so comparing a vector or an
 * integer shows which callbacks ran, how often and in what order. Where a rule depends on frame
 * boundaries the test steps with RunFrame; otherwise it checks straight after the call. Ref
 * handles take the place of raw pointers where the target may already be gone. Journals are held
 * by pointer, so they have to outlive the components that write to them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "support/LogCapture.h"

namespace {
// Records the callbacks it receives into a shared journal.
class Probe : public Component {
public:
    // The journal is borrowed, not owned. With the default tag, a create callback appends
    // "p:create".
    explicit Probe(std::vector<std::string>* journal, std::string tag = "p")
        : mJournal(journal), mTag(std::move(tag)) {}
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void Update(float) override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* what) { mJournal->push_back(mTag + ":" + what); }
    std::vector<std::string>* mJournal;
    std::string mTag;
};

class Idle : public Component {};

class Counter : public Component {
public:
    void Update(float) override { ++updates; }
    int updates = 0;
};

// Removes two objects in the middle of an update pass: the victim, then the object that owns this
// component.
class SelfDestructor : public Component {
public:
    Ref<SceneObject> victim;
    int updates = 0;
    void Update(float) override {
        ++updates;
        // Get yields null once the victim is gone, so a dead handle skips the call.
        if (SceneObject* v = victim.Get()) world().DestroyImmediate(v);
        // Comes last because it destroys the owner of this component; no member may be touched
        // after it.
        world().DestroyImmediate(&object());
    }
};

class Thrower : public Component {
public:
    void Update(float) override { throw std::runtime_error("boom"); }
};

// The update order of -10 puts it ahead of Plain, which declares none. The journal must be set
// before the first frame, as Update writes through it.
class Ordered : public Component {
public:
    static constexpr int sUpdateOrder = -10;
    std::vector<std::string>* journal = nullptr;
    void Update(float) override { journal->push_back("ordered"); }
};

class Plain : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    void Update(float) override { journal->push_back("plain"); }
};

constexpr double sFrame = 1.0 / 60;
}  // namespace

TEST(Objects, LifecycleRunsInOrderAndStartWaitsForTheFrame) {
    std::vector<std::string> log;  // outlives the world: teardown still reports into it
    World world;
    SceneObject* o = world.CreateObject("a");
    o->AddComponent<Probe>(&log);
    // Create and enable run inside AddComponent on an active object; start is held back until a
    // frame runs.
    EXPECT_EQ(log, (std::vector<std::string>{"p:create", "p:enable"}));
    world.RunFrame(sFrame);
    world.RunFrame(sFrame);
    // Two frames give two updates but a single start, which precedes the first update.
    EXPECT_EQ(log, (std::vector<std::string>{"p:create", "p:enable", "p:start", "p:update", "p:update"}));
    log.clear();
    world.Destroy(o);
    EXPECT_TRUE(log.empty()) << "Destroy waits for the end of the frame";
    world.RunFrame(sFrame);
    // The doomed object still gets its update in this frame; teardown follows, with disable before
    // destroy.
    EXPECT_EQ(log, (std::vector<std::string>{"p:update", "p:disable", "p:destroy"}));
}

TEST(Objects, InactiveObjectDefersCreationUntilFirstActive) {
    std::vector<std::string> log;  // outlives the world: teardown still reports into it
    World world;
    SceneObject* parent = world.CreateObject("parent");
    parent->SetActive(false);
    SceneObject* child = world.CreateObject("child", &parent->transform());
    child->AddComponent<Probe>(&log);
    world.RunFrame(sFrame);
    EXPECT_TRUE(log.empty());
    // The child's own flag was never cleared; it counts as inactive because its parent is.
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    // Reactivating the parent delivers the held-back callbacks within the SetActive call, with no
    // frame needed.
    EXPECT_EQ(log, (std::vector<std::string>{"p:create", "p:enable"}));
    parent->SetActive(false);
    EXPECT_EQ(log.back(), "p:disable");
    // A destroyed object that was never active gets no destroy callback.
    static std::vector<std::string> never;
    // Deactivated before the probe is added, so create never runs and destroy has nothing to pair
    // with. The static journal also outlives the world, which a local declared at this point would
    // not.
    SceneObject* dormant = world.CreateObject("dormant");
    dormant->SetActive(false);
    dormant->AddComponent<Probe>(&never);
    world.DestroyImmediate(dormant);
    EXPECT_TRUE(never.empty());
}

TEST(Objects, RefsTurnFalseOnDestroyAndChildrenGoWithTheParent) {
    World world;
    SceneObject* parent = world.CreateObject("parent");
    SceneObject* child = world.CreateObject("child", &parent->transform());
    Ref<SceneObject> parentRef(parent), childRef(child);
    Ref<Idle> comp(child->AddComponent<Idle>());
    world.Destroy(parent);
    world.Destroy(parent);  // a second destroy is harmless
    EXPECT_TRUE(parentRef && childRef && comp) << "alive until the end of the frame";
    world.RunFrame(sFrame);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(comp);
    EXPECT_EQ(world.objectCount(), 0u);

    SceneObject* now = world.CreateObject("now");
    Ref<SceneObject> nowRef(now);
    // The immediate form kills handles before it returns, without waiting for a frame.
    world.DestroyImmediate(now);
    EXPECT_FALSE(nowRef);
    // The slot is reused, but the old handle stays dead.
    SceneObject* next = world.CreateObject("next");
    EXPECT_FALSE(nowRef);
    EXPECT_TRUE(Ref<SceneObject>(next));
    EXPECT_NE(next->instanceId(), 0);
}

TEST(Objects, DestroyDuringUpdateIsSafe) {
    World world;
    SceneObject* victim = world.CreateObject("victim");
    auto* victimCounter = victim->AddComponent<Counter>();
    (void)victimCounter;
    SceneObject* killer = world.CreateObject("killer");
    auto* k = killer->AddComponent<SelfDestructor>();
    k->victim = Ref<SceneObject>(victim);
    // The raw pointer k dangles after the first frame, so the later check goes through a handle.
    Ref<SelfDestructor> kRef(k);
    Counter* survivor = world.CreateObject("survivor")->AddComponent<Counter>();
    Ref<Counter> survivorRef(survivor);
    world.RunFrame(sFrame);
    world.RunFrame(sFrame);
    EXPECT_FALSE(kRef);
    EXPECT_EQ(world.objectCount(), 1u);
    ASSERT_TRUE(survivorRef);
    // Two frames, two updates: the removals neither cost the survivor its turn in the first frame
    // nor gave it an extra one.
    EXPECT_EQ(survivorRef->updates, 2);
}

TEST(Objects, ExceptionInOneUpdateDoesNotStopTheOthers) {
    World world;
    LogCapture capture;
    world.CreateObject("bad")->AddComponent<Thrower>();
    Counter* good = world.CreateObject("good")->AddComponent<Counter>();
    world.RunFrame(sFrame);
    world.RunFrame(sFrame);
    // A throw that escaped or cut the pass short would leave this below 2.
    EXPECT_EQ(good->updates, 2);
    // The log has to name both the component type and the exception's message.
    EXPECT_TRUE(capture.Contains("Thrower"));
    EXPECT_TRUE(capture.Contains("boom"));
}

TEST(Objects, UpdateOrderIsByTypeOrderThenStartOrder) {
    std::vector<std::string> log;  // outlives the world: teardown still reports into it
    World world;
    // Plain is created first, so creation order alone would put "plain" ahead; the type order has
    // to win.
    world.CreateObject("a")->AddComponent<Plain>()->journal = &log;
    world.CreateObject("b")->AddComponent<Ordered>()->journal = &log;
    world.RunFrame(sFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"ordered", "plain"}));
}

TEST(Objects, DisabledComponentsLeaveTheUpdateAndComeBack) {
    World world;
    SceneObject* o = world.CreateObject("o");
    Counter* c = o->AddComponent<Counter>();
    world.RunFrame(sFrame);
    c->setEnabled(false);
    world.RunFrame(sFrame);
    c->setEnabled(true);
    c->setEnabled(false);
    c->setEnabled(true);  // toggling within a frame must not enrol it twice
    world.RunFrame(sFrame);
    // The first frame counts 1, the disabled one adds nothing and the third makes 2. A double
    // enrolment would give 3.
    EXPECT_EQ(c->updates, 2);
    // The component's own enabled flag stays set; an inactive object is enough to stop its
    // updates.
    o->SetActive(false);
    world.RunFrame(sFrame);
    EXPECT_EQ(c->updates, 2);
}

TEST(Objects, ComponentLookupAcrossTheHierarchy) {
    World world;
    SceneObject* root = world.CreateObject("root");
    SceneObject* mid = world.CreateObject("mid", &root->transform());
    SceneObject* leaf = world.CreateObject("leaf", &mid->transform());
    Counter* rootCounter = root->AddComponent<Counter>();
    Counter* leafCounter = leaf->AddComponent<Counter>();
    Counter* leafSecond = leaf->AddComponent<Counter>();
    // With two Counters on the leaf, the single lookup returns the one added first.
    EXPECT_EQ(leaf->GetComponent<Counter>(), leafCounter);
    EXPECT_EQ(leaf->GetComponents<Counter>().size(), 2u);
    // mid has no Counter of its own, so the upward search goes on to root.
    EXPECT_EQ(mid->GetComponentInParent<Counter>(), rootCounter);
    EXPECT_EQ(mid->GetComponentInChildren<Counter>(), leafCounter);
    // The search includes its starting object: one Counter on root plus two on leaf.
    EXPECT_EQ(root->GetComponentsInChildren<Counter>().size(), 3u);
    EXPECT_NE(leaf->GetComponent<Transform>(), nullptr);
    mid->SetActive(false);
    // Deactivating mid also hides leaf's two, leaving root's own. Passing true counts the inactive
    // ones again.
    EXPECT_EQ(root->GetComponentsInChildren<Counter>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Counter>(true).size(), 3u);
    world.DestroyImmediate(leafSecond);
    EXPECT_EQ(leaf->GetComponents<Counter>().size(), 1u);
}

TEST(Objects, FindByNameAndPathSearchesActiveObjects) {
    World world;
    SceneObject* ui = world.CreateObject("UI");
    SceneObject* panel = world.CreateObject("Panel", &ui->transform());
    world.CreateObject("Button", &panel->transform());
    EXPECT_EQ(world.Find("Button")->name(), "Button");
    // A bare name matches at any depth, while slashes spell out the path through the parents.
    EXPECT_EQ(world.Find("UI/Panel/Button")->name(), "Button");
    EXPECT_EQ(world.Find("Nope"), nullptr);
    panel->SetActive(false);
    EXPECT_EQ(world.Find("Button"), nullptr);
}

TEST(Objects, KeptObjectsSurviveUnloadingTheirScene) {
    World world;
    Scene& level = world.CreateScene("Level");
    // New objects go into the active scene, so this must come before the two below are created.
    world.SetActiveScene(level);
    Ref<SceneObject> kept(world.CreateObject("kept"));
    Ref<SceneObject> gone(world.CreateObject("gone"));
    world.KeepAcrossLoads(kept.Get());
    std::string unloaded;
    // Copies the name during the callback, so the check after the unload doesn't have to touch the
    // scene.
    world.onSceneUnloaded.Add([&](const Scene& s) { unloaded = s.name(); });
    world.UnloadScene(level);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(gone);
    EXPECT_EQ(unloaded, "Level");
    // A kept object belongs to the persistent scene, so unloading the level doesn't reach it.
    EXPECT_EQ(&kept->scene(), &world.persistentScene());
}

TEST(Objects, IdleComponentsCostNothingPerFrame) {
    World world;
    for (int i = 0; i < 100; ++i)
        world.CreateObject("idle")->AddComponent<Idle>();
    // A type's phases follow the callbacks it overrides: Idle overrides none, Counter only Update.
    EXPECT_FALSE(HasPhase(ComponentTypeOf<Idle>().phases, Phase::Update));
    EXPECT_TRUE(HasPhase(ComponentTypeOf<Counter>().phases, Phase::Update));
    EXPECT_FALSE(HasPhase(ComponentTypeOf<Counter>().phases, Phase::LateUpdate));
}

namespace {
struct Shouter {
    virtual ~Shouter() = default;
    virtual int Shout() const = 0;
};
// The interface sits after Component in the layout, so a cast must move the pointer.
class Loud : public Component, public Shouter {
public:
    int Shout() const override { return volume; }
    int volume = 7;
};
}  // namespace

TEST(Objects, CachedCastsFindBaseClassesAndSideInterfaces) {
    World world;
    SceneObject* o = world.CreateObject("o");
    o->AddComponent<Idle>();
    Loud* a = o->AddComponent<Loud>();
    Loud* b = world.CreateObject("p")->AddComponent<Loud>();
    b->volume = 9;
    for (int pass = 0; pass < 2; ++pass) {  // the second pass is answered from the cache
        SCOPED_TRACE(pass);
        // The static_cast applies the base offset at compile time, giving the address the lookup
        // has to match.
        EXPECT_EQ(o->GetComponent<Shouter>(), static_cast<Shouter*>(a));
        // Getting 9 and not the default 7 shows the cast reached b itself, so a cached answer
        // can't be a pointer to an earlier object.
        EXPECT_EQ(ComponentCast<Shouter>(b)->Shout(), 9);
        EXPECT_EQ(ComponentCast<Loud>(static_cast<Component*>(o->GetComponent<Idle>())), nullptr);
        int n = 0;
        for (Shouter* s : o->ComponentsOf<Shouter>())
            n += s->Shout();
        // Only a's 7 counts: Idle is no Shouter, and b sits on another object.
        EXPECT_EQ(n, 7);
    }
}
