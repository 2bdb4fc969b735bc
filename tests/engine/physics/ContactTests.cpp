/*
 * Runs small physics scenes and checks which contact and trigger callbacks reach components, in
 * what order and with what data. A ContactLog added to an object turns callbacks into strings such
 * as "enter Ground"; the tests step the world and then compare those strings. Both sides of a pair
 * can carry a log, so the two views of one contact can be checked against each other. The log can
 * also destroy or disable objects from inside a callback, which changes the scene while events are
 * being handed out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/physics/Collision.h"

namespace {

/// Records what reaches it; optionally destroys or disables things from inside a callback.
class ContactLog final : public Component {
public:
    std::vector<std::string> events;
    Collision last;
    bool destroyOtherOnEnter = false;
    std::string onlyName;  // when set, destroy only others of this name
    bool disableSelfObjectOnEnter = false;

    void OnCollisionEnter(const Collision& c) override {
        events.push_back("enter " + c.object()->name());
        // Stored on enter only, so later checks of points, normal and relative velocity describe
        // the first touch, not the resting contact. The copy is taken before the destroy below,
        // while the other object still exists.
        last = c;
        if (destroyOtherOnEnter && (onlyName.empty() || onlyName == c.object()->name()))
            world().DestroyImmediate(c.object());
        if (disableSelfObjectOnEnter) object().SetActive(false);
    }
    void OnCollisionStay(const Collision& c) override {
        // Repeats of the newest entry are dropped, so enter, stay, stay, stay is logged as two
        // entries. Only the newest entry is compared: with several partners, alternating stays
        // still add up.
        if (events.empty() || events.back() != "stay " + c.object()->name())
            events.push_back("stay " + c.object()->name());
    }
    void OnCollisionExit(const Collision& c) override { events.push_back("exit " + c.object()->name()); }
    void OnTriggerEnter(Collider& other) override {
        events.push_back("trigger enter " + other.object().name());
        // onlyName is not consulted on this path, so with the flag set whatever enters the trigger
        // is destroyed.
        if (destroyOtherOnEnter) world().DestroyImmediate(&other.object());
    }
    void OnTriggerExit(Collider& other) override {
        events.push_back("trigger exit " + other.object().name());
    }
};

}  // namespace

// Hundreds of pairs touching in the same steps: each pair is one record, entered once and then
// staying, however many pairs the step collects.
TEST(Contacts, HundredsOfPairsEachEnterOnceAndStay) {
    PhysicsTestScene s;
    SceneObject* ground = s.Ground();
    auto* groundLog = ground->AddComponent<ContactLog>();
    std::vector<ContactLog*> logs;
    for (int i = 0; i < 300; ++i) {
        const std::string name = "Box" + std::to_string(i);
        // A grid of 20 by 15 with x from -19 to 19 and z from -14 to 14. Unit boxes 2 apart leave
        // a gap of 1, so they touch the ground but not each other, and y 0.6 starts them 0.1 above
        // it.
        RigidBody* box = s.DynamicBox("Box", Vec3(float(i % 20) * 2 - 19, 0.6f, float(i / 20) * 2 - 14));
        box->object().setName(name);
        logs.push_back(box->object().AddComponent<ContactLog>());
    }
    s.Steps(40);
    for (ContactLog* log : logs) {
        SCOPED_TRACE(log->object().name());
        // Exactly two entries also rules out flicker: losing and regaining the contact would add
        // an exit and a second enter.
        ASSERT_EQ(log->events.size(), 2u);
        EXPECT_EQ(log->events[0], "enter Ground");
        EXPECT_EQ(log->events[1], "stay Ground");
    }
    int enters = 0;
    for (const std::string& e : groundLog->events) {
        // rfind with position 0 can match only at the start of the string, so it works as a
        // "starts with" test.
        EXPECT_EQ(e.rfind("exit", 0), std::string::npos) << e;
        if (e.rfind("enter", 0) == 0) ++enters;
    }
    EXPECT_EQ(enters, 300);
}

TEST(Contacts, EnterStayExitWithPointsNormalAndRelativeVelocity) {
    PhysicsTestScene s;
    SceneObject* ground = s.Ground();
    auto* groundLog = ground->AddComponent<ContactLog>();
    RigidBody* ball = s.DynamicBox("Ball", Vec3(0, 2, 0));
    auto* ballLog = ball->object().AddComponent<ContactLog>();
    s.Steps(60);
    ASSERT_GE(ballLog->events.size(), 2u);
    EXPECT_EQ(ballLog->events[0], "enter Ground");
    EXPECT_EQ(ballLog->events[1], "stay Ground");
    EXPECT_EQ(groundLog->events[0], "enter Ball");
    // On the ball: the normal points from the ground toward the ball; the ground "comes up" at it.
    ASSERT_GT(ballLog->last.contactCount(), 0);
    // The two logs see one contact from opposite sides, so the normal is near +1 in y for the ball
    // and near -1 for the ground.
    EXPECT_GT(ballLog->last.GetContact(0).normal.y, 0.9f);
    EXPECT_GT(ballLog->last.relativeVelocity().y, 4.0f);
    EXPECT_LT(groundLog->last.GetContact(0).normal.y, -0.9f);
    EXPECT_EQ(groundLog->last.rigidBody(), ball);

    ball->setVelocity(Vec3(0, 8, 0));
    // 20 steps are 0.4 s, long enough to leave the ground but too short to land again, which would
    // put a newer entry after the exit.
    s.Steps(20);
    EXPECT_EQ(ballLog->events.back(), "exit Ground");
}

TEST(Contacts, ReportedOnTheBodyObjectForChildColliders) {
    PhysicsTestScene s;
    s.Ground();
    SceneObject* root = s.world.CreateObject("Bike");
    root->transform().setPosition(Vec3(0, 1, 0));
    root->AddComponent<RigidBody>();
    auto* rootLog = root->AddComponent<ContactLog>();
    // The child has the collider but no RigidBody of its own; it belongs to the body on its
    // parent. Both objects carry a log because the event must reach the body's object and the
    // collider's object alike.
    SceneObject* part = s.world.CreateObject("Chassis", &root->transform());
    part->AddComponent<BoxCollider>();
    auto* partLog = part->AddComponent<ContactLog>();
    s.Steps(40);
    ASSERT_FALSE(rootLog->events.empty());
    EXPECT_EQ(rootLog->events[0], "enter Ground");
    EXPECT_EQ(partLog->events[0], "enter Ground");
}

TEST(Contacts, LayerMatrixAndIgnorePairsDropContacts) {
    PhysicsTestScene s;
    SceneObject* ground = s.Ground(0.0f, 10);
    RigidBody* ignoredByLayer = s.DynamicBox("ByLayer", Vec3(0, 1, 0));
    ignoredByLayer->object().setLayer(11);
    RigidBody* ignoredByPair = s.DynamicBox("ByPair", Vec3(5, 1, 0));
    RigidBody* normal = s.DynamicBox("Normal", Vec3(10, 1, 0));
    // Both ignores are set before the first step, so no contact has formed yet. ByPair stays on
    // layer 0 and can fall through only because of the collider pair rule.
    Physics::IgnoreLayerCollision(10, 11);
    Physics::IgnoreCollision(*ignoredByPair->object().GetComponent<Collider>(),
                             *ground->GetComponent<Collider>());
    s.Steps(50);
    // The ground fills y -1 to 0, so a centre below -2 means the box went right through. A resting
    // unit box has its centre at 0.5.
    EXPECT_LT(ignoredByLayer->transform().position().y, -2.0f);
    EXPECT_LT(ignoredByPair->transform().position().y, -2.0f);
    EXPECT_NEAR(normal->transform().position().y, 0.5f, 0.05f);

    // Lifting the ignore lets the next body land again.
    Physics::IgnoreLayerCollision(10, 11, false);
    // A new body is needed because ByLayer is already below the ground by now.
    RigidBody* later = s.DynamicBox("Later", Vec3(0, 1, 0));
    later->object().setLayer(11);
    s.Steps(50);
    EXPECT_NEAR(later->transform().position().y, 0.5f, 0.05f);
}

TEST(Contacts, StaticTriggerReportsAMovingBodyEnteringAndLeaving) {
    PhysicsTestScene s;
    SceneObject* gate = s.Box("Gate", Vec3(0, 0, 5), Vec3(4, 4, 1));
    gate->GetComponent<Collider>()->setIsTrigger(true);
    auto* gateLog = gate->AddComponent<ContactLog>();
    RigidBody* bike = s.DynamicBox("Bike", Vec3(0, 0, 0));
    bike->setUseGravity(false);
    auto* bikeLog = bike->object().AddComponent<ContactLog>();
    // At 10 units a second the bike moves 0.2 per step. The gate spans z 4.5 to 5.5 and the bike
    // reaches 0.5 each way, so they overlap while its centre is between 4 and 6, about ten steps.
    bike->setVelocity(Vec3(0, 0, 10));
    s.Steps(100);
    // Comparing the whole list proves there was one enter and one exit, and that no collision
    // event came from the trigger.
    EXPECT_EQ(gateLog->events, (std::vector<std::string>{"trigger enter Bike", "trigger exit Bike"}));
    EXPECT_EQ(bikeLog->events, (std::vector<std::string>{"trigger enter Gate", "trigger exit Gate"}));
    EXPECT_GT(bike->transform().position().z, 9.0f);  // passed through
}

// A body standing still never looks for new partners itself, so colliders that appear on it or
// are moved onto it must find it.
TEST(Contacts, StillCollidersAddedOrMovedOntoAStandingBodyTouchIt) {
    PhysicsTestScene s;
    RigidBody* body = s.DynamicBox("Body", Vec3(0, 5, 0));
    body->setUseGravity(false);
    auto* log = body->object().AddComponent<ContactLog>();
    SceneObject* moved = s.Box("Moved", Vec3(30, 5, 0), Vec3(1, 1, 1));
    s.Steps(5);
    ASSERT_TRUE(log->events.empty());
    // The body fills y 4.5 to 5.5 and this box starts at 5.4, so they overlap by 0.1 from the
    // outset. Moved later gets its top to 4.6, the same overlap from below.
    s.Box("Added", Vec3(0, 5.9f, 0), Vec3(1, 1, 1));
    s.Box("Gate", Vec3(0, 5, 0), Vec3(3, 3, 3))->GetComponent<Collider>()->setIsTrigger(true);
    s.Steps(1);
    moved->transform().setPosition(Vec3(0, 4.1f, 0));
    s.Steps(1);
    // Searches the whole log, since stay entries and the order of the partners are of no interest
    // here.
    const auto has = [&](const char* e) {
        return std::find(log->events.begin(), log->events.end(), e) != log->events.end();
    };
    EXPECT_TRUE(has("enter Added"));
    EXPECT_TRUE(has("trigger enter Gate"));
    EXPECT_TRUE(has("enter Moved"));
}

TEST(Contacts, DestroyingOrDisablingDuringACallbackIsSafe) {
    PhysicsTestScene s;
    SceneObject* ground = s.Ground();
    auto* groundLog = ground->AddComponent<ContactLog>();
    groundLog->destroyOtherOnEnter = true;
    groundLog->onlyName = "A";
    RigidBody* a = s.DynamicBox("A", Vec3(0, 1, 0));
    RigidBody* b = s.DynamicBox("B", Vec3(3, 1, 0));
    auto* bLog = b->object().AddComponent<ContactLog>();
    bLog->disableSelfObjectOnEnter = true;
    // The Ref is what may be tested after the steps: it turns false once its body is destroyed,
    // whereas the raw pointer a would dangle.
    const Ref<RigidBody> aRef(a);
    const Ref<RigidBody> bRef(b);
    s.Steps(60);
    EXPECT_FALSE(aRef);
    ASSERT_TRUE(bRef);
    // B was only switched off from its own callback, so its object must still exist, inactive.
    EXPECT_FALSE(b->object().activeSelf());
    EXPECT_FLOAT_EQ(b->transform().position().y, bRef->transform().position().y);
    // Nothing is reported for bodies gone or disabled mid-dispatch.
    for (const std::string& e : groundLog->events)
        EXPECT_EQ(e.rfind("exit", 0), std::string::npos) << e;

    SceneObject* zone = s.Box("Zone", Vec3(10, 0, 0), Vec3(2, 2, 2));
    zone->GetComponent<Collider>()->setIsTrigger(true);
    zone->AddComponent<ContactLog>()->destroyOtherOnEnter = true;
    // C starts with its bottom at 2.5 and the zone's top is at 1, so it falls into the trigger
    // before it can reach the ground at 0.
    RigidBody* c = s.DynamicBox("C", Vec3(10, 3, 0));
    const Ref<RigidBody> cRef(c);
    s.Steps(60);
    EXPECT_FALSE(cRef);
}
