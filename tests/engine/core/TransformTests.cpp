#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Maths.h"

namespace {
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transforms, ParentPoseComposesAndSetParentKeepsWorldOrLocal) {
    World world;
    Transform& parent = world.CreateObject("parent")->transform();
    parent.setPosition(Vec3(10, 0, 0));
    parent.setRotation(Quat::FromEuler(0, 90, 0));
    parent.setLocalScale(Vec3(2, 2, 2));
    Transform& child = world.CreateObject("child", &parent)->transform();
    child.setLocalPosition(Vec3(0, 0, 1));
    // Yaw 90 turns +z into +x; scale 2 doubles the offset.
    ExpectNear(child.position(), Vec3(12, 0, 0));
    ExpectNear(child.forward(), Vec3(1, 0, 0));
    ExpectNear(child.lossyScale(), Vec3(2, 2, 2));

    Transform& other = world.CreateObject("other")->transform();
    other.setPosition(Vec3(0, 5, 0));
    child.SetParent(&other, true);
    ExpectNear(child.position(), Vec3(12, 0, 0));
    child.SetParent(&parent, false);
    ExpectNear(child.localPosition(), Vec3(12, -5, 0));

    // Moving the parent moves the child and flags it for physics.
    child.setHasChanged(false);
    parent.setPosition(Vec3(0, 0, 0));
    EXPECT_TRUE(child.hasChanged());
    ExpectNear(parent.InverseTransformPoint(child.position()), child.localPosition());
}

TEST(Transforms, ReparentingRefusesCyclesAndUpdatesActivity) {
    World world;
    SceneObject* a = world.CreateObject("a");
    SceneObject* b = world.CreateObject("b", &a->transform());
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    SceneObject* hidden = world.CreateObject("hidden");
    hidden->SetActive(false);
    b->transform().SetParent(&hidden->transform());
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_TRUE(b->activeSelf());
}

TEST(Transforms, SiblingOrder) {
    World world;
    Transform& p = world.CreateObject("p")->transform();
    Transform& a = world.CreateObject("a", &p)->transform();
    Transform& b = world.CreateObject("b", &p)->transform();
    Transform& c = world.CreateObject("c", &p)->transform();
    a.SetAsLastSibling();
    EXPECT_EQ(p.GetChild(0), &b);
    EXPECT_EQ(p.GetChild(2), &a);
    c.SetSiblingIndex(0);
    EXPECT_EQ(c.GetSiblingIndex(), 0);
    EXPECT_EQ(a.GetSiblingIndex(), 2);
}

TEST(Transforms, FindOrders) {
    // root
    //   A
    //     X (deep)
    //   B
    //     C
    //   X (shallow)
    World world;
    Transform& root = world.CreateObject("root")->transform();
    Transform& a = world.CreateObject("A", &root)->transform();
    Transform& deepX = world.CreateObject("X", &a)->transform();
    Transform& b = world.CreateObject("B", &root)->transform();
    Transform& c = world.CreateObject("C", &b)->transform();
    Transform& shallowX = world.CreateObject("X", &root)->transform();
    EXPECT_EQ(root.Find("B/C"), &c);
    EXPECT_EQ(root.Find("C"), nullptr) << "Find looks at direct children only";
    EXPECT_EQ(root.FindDescendant("X"), &shallowX) << "direct children before any grandchild";
    EXPECT_EQ(root.FindDepthFirst("X"), &deepX);
    EXPECT_EQ(root.FindDescendant("C"), &c);
    b.object().SetActive(false);
    EXPECT_EQ(root.FindDescendant("C", false), nullptr);
    EXPECT_EQ(root.FindDescendant("C", true), &c);
    EXPECT_EQ(root.Find("B/C"), &c) << "path lookup includes inactive children";
}

TEST(Transforms, RotationHelpers) {
    World world;
    Transform& t = world.CreateObject("t")->transform();
    t.setPosition(Vec3(0, 0, 0));
    t.LookAt(Vec3(5, 0, 0));
    ExpectNear(t.forward(), Vec3(1, 0, 0));
    ExpectNear(t.eulerAngles(), Vec3(0, 90, 0), 1e-3f);
    t.Rotate(Vec3(0, 1, 0), 90, Space::World);
    ExpectNear(t.forward(), Vec3(0, 0, -1));
    t.setRotation(Quat::Identity());
    t.setPosition(Vec3(1, 0, 0));
    t.RotateAround(Vec3(0, 0, 0), Vec3(0, 1, 0), 90);
    ExpectNear(t.position(), Vec3(0, 0, -1));
    t.setRotation(Quat::Identity());
    t.Translate(Vec3(0, 0, 2));
    ExpectNear(t.position(), Vec3(0, 0, 1));
    t.setLocalEulerAngles(Vec3(-30, 0, 0));
    EXPECT_NEAR(t.localEulerAngles().x, 330, 1e-3f) << "angles read back in [0, 360)";
}

namespace {
/// A transform kind of its own, to swap in as a rect transform would be.
class SwappedTransform : public Transform {};
}  // namespace

TEST(Transforms, WorldValuesFollowEveryMoveAndChangesReachEveryDescendant) {
    World world;
    Transform& root = world.CreateObject("root")->transform();
    Transform& mid = world.CreateObject("mid", &root)->transform();
    Transform& leaf = world.CreateObject("leaf", &mid)->transform();
    mid.setLocalPosition(Vec3(0, 1, 0));
    leaf.setLocalPosition(Vec3(0, 0, 1));
    ExpectNear(leaf.position(), Vec3(0, 1, 1));

    // Two moves between reads: the second finds the subtree already stale.
    root.setPosition(Vec3(5, 0, 0));
    root.setRotation(Quat::FromEuler(0, 90, 0));
    ExpectNear(leaf.position(), Vec3(6, 1, 0));

    // A flag cleared while the node is still stale is set again by the next move above it.
    root.setPosition(Vec3(0, 0, 0));
    leaf.setHasChanged(false);
    mid.setHasChanged(false);
    EXPECT_FALSE(leaf.hasChanged());
    root.setPosition(Vec3(1, 0, 0));
    EXPECT_TRUE(leaf.hasChanged());
    EXPECT_TRUE(mid.hasChanged());
    ExpectNear(leaf.position(), Vec3(2, 1, 0));

    // A move reaches down, never up.
    root.setHasChanged(false);
    mid.setHasChanged(false);
    leaf.setHasChanged(false);
    mid.setLocalPosition(Vec3(0, 2, 0));
    EXPECT_FALSE(root.hasChanged());
    EXPECT_TRUE(mid.hasChanged());
    EXPECT_TRUE(leaf.hasChanged());
    ExpectNear(leaf.position(), Vec3(2, 2, 0));

    // A swapped-in transform kind starts stale with children that are not: they still follow it.
    Transform& swapped = mid.object().UseTransform<SwappedTransform>();
    leaf.setHasChanged(false);
    swapped.setLocalPosition(Vec3(0, 3, 0));
    ExpectNear(leaf.position(), Vec3(2, 3, 0));
    EXPECT_TRUE(leaf.hasChanged());
}

// A watcher hears of every move at or above what it watches, through reparenting, a swapped
// transform kind and destruction, and of nothing elsewhere.
TEST(Transforms, WatchedMovesReachTheWatcherOnceEach) {
    World world;
    Transform& a = world.CreateObject("a")->transform();
    Transform& b = world.CreateObject("b", &a)->transform();
    Transform& c = world.CreateObject("c", &b)->transform();
    Transform& d = world.CreateObject("d")->transform();
    const auto take = [&world] {
        std::vector<Transform*> out;
        Transform::TakeMovedWatched(world, out);
        std::vector<std::string> names;
        for (Transform* t : out)
            names.push_back(t->name());
        return names;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(take(), Names{});
    c.Watch();
    EXPECT_EQ(take(), Names{"c"});  // its first pose
    a.setPosition(Vec3(1, 0, 0));
    a.setPosition(Vec3(2, 0, 0));
    EXPECT_EQ(take(), Names{"c"});
    d.setPosition(Vec3(1, 0, 0));
    b.setHasChanged(false);
    EXPECT_EQ(take(), Names{});
    b.setHasChanged(true);
    EXPECT_EQ(take(), Names{"c"});

    c.SetParent(&d);
    EXPECT_EQ(take(), Names{"c"});
    a.setPosition(Vec3(3, 0, 0));
    EXPECT_EQ(take(), Names{});
    d.setPosition(Vec3(2, 0, 0));
    EXPECT_EQ(take(), Names{"c"});

    // The swapped-in kind keeps the watch and its place on the queue.
    Transform& e = world.CreateObject("e", &c)->transform();
    e.Watch();
    EXPECT_EQ(take(), Names{"e"});
    c.setPosition(Vec3(4, 0, 0));
    Transform& swapped = c.object().UseTransform<SwappedTransform>();
    EXPECT_EQ(take(), (Names{"c", "e"}));
    d.setPosition(Vec3(3, 0, 0));
    EXPECT_EQ(take(), (Names{"c", "e"}));

    // A queued node that goes away, watch and all, leaves the queue; an unwatched one is heard of
    // no more.
    e.setPosition(Vec3(5, 0, 0));
    world.DestroyImmediate(&e.object());
    world.RunFrame(1.0 / 60);
    EXPECT_EQ(take(), Names{});
    swapped.Unwatch();
    d.setPosition(Vec3(4, 0, 0));
    EXPECT_EQ(take(), Names{});
}
