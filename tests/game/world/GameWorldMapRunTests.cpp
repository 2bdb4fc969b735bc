/*
 * Feeds small level documents built in code to a GameWorldMap and steps it frame by frame,
 * checking which elements start and retire, which road pieces appear and which riders are
 * registered. A test opens its document through the MapRun fixture, which builds the first 120 m,
 * then creates riders where it needs them and calls Play. From then on the z of the host rider
 * decides what a frame does. The expected counts follow from the segment lengths in the document
 * and from how many pieces a frame may add, so a change to either moves them.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "WorldTestHost.h"
#include "engine/core/InvalidOperation.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/data/tables/AITemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/riders/MotorcycleAI.h"
#include "game/riders/MotorcycleHost.h"
#include "game/world/MapElement.h"

namespace {
using json = nlohmann::json;

// Segment i starts at i * length, so the pieces join without a gap: Road(3) covers z 0 to 60 with
// starts at 0, 20 and 40.
json Road(int count, const char* path = WorldTestHost::sRoad20, int length = 20) {
    json out = json::array();
    for (int i = 0; i < count; ++i)
        out.push_back(WorldTestHost::Segment(path, i * length, length));
    return out;
}

class MapRun : public ::testing::Test {
protected:
    // The document is handed to the host before BuildOpening asks for the level by its path. With
    // 20 m pieces the 120 m opening is six segments.
    void Open(const json& document) {
        host.Level(document);
        host.map->BuildOpening(WorldTestHost::sLevel, 120);
    }
    // Creating the rider also registers it with the map, so a second call in the same test throws
    // InvalidOperation.
    MotorcycleHost* Rider(float z = 0) {
        return MotorcycleHost::Create(nullptr, 0, host.map.Get(), "", false, Vec3(0, 0, z));
    }
    // Sets the position first and then runs a frame, so the map already sees the new z in that
    // frame. Checks that count frames must include this one.
    void MoveTo(MotorcycleHost* rider, float z) {
        rider->transform().setPosition(Vec3(0, 0, z));
        host.Frames(1);
    }
    size_t Appended() const { return host.map->roadExtensions().size(); }
    std::vector<std::string> AppendedPaths() const {
        std::vector<std::string> out;
        for (const auto& r : host.map->roadExtensions())
            out.push_back(r.path);
        return out;
    }

    WorldTestHost host;
};

TEST_F(MapRun, ActivatesOneElementAFrameInFileOrderAndRetiresBehind) {
    // The list is not sorted by z. Index 0 is the gem at 60, and nothing after it can start until
    // the rider is within 50 of it.
    json elements = json::array({WorldTestHost::Gem(60), WorldTestHost::Gem(10), WorldTestHost::Gem(20),
                                 WorldTestHost::At(WorldTestHost::sObstacle, 30), WorldTestHost::Gem(35)});
    Open(WorldTestHost::Document(Road(30), elements));
    // Index 2 is the gem at 20. When its turn comes it still uses up a frame, but it is not
    // started.
    host.map->mapElements()[2]->object().SetActive(false);
    MotorcycleHost* rider = Rider(0);
    host.map->Play();
    host.Frames(1);
    EXPECT_EQ(host.map->mapElementIndex(), 0) << "z 60 is not within 50; the nearer ones wait their turn";
    // 60 - 11 = 49 is inside the range of 50, so the first entry starts. The index then moves by
    // one a frame, although the later entries are in range already.
    MoveTo(rider, 11);
    EXPECT_EQ(host.map->mapElementIndex(), 1);
    EXPECT_TRUE(host.map->mapElements()[0]->isRunning);
    host.Frames(1);
    EXPECT_EQ(host.map->mapElementIndex(), 2);
    host.Frames(1);
    EXPECT_EQ(host.map->mapElementIndex(), 3) << "the inactive one is passed over";
    EXPECT_FALSE(host.map->mapElements()[2]->isRunning);
    host.Frames(2);
    EXPECT_EQ(host.map->mapElementIndex(), 5);

    MoveTo(rider, 46);  // 36 past the gem at 10: retired; the one at 20 is also due
    // A retired element leaves an empty entry behind, so the indexes of the others do not shift
    // and [3] and [4] still name the same elements.
    EXPECT_FALSE(host.map->mapElements()[1]) << "retired at the end of the frame";
    EXPECT_TRUE(host.map->mapElements()[4]);
    // The obstacle at 30 retires at 150 + 30 + 25: only once the host is past 205.
    for (float z : {150.0f, 204.0f}) {
        MoveTo(rider, z);
        host.Frames(3);
    }
    EXPECT_TRUE(host.map->mapElements()[3]);
    MoveTo(rider, 206);
    host.Frames(3);
    EXPECT_FALSE(host.map->mapElements()[3]);
}

TEST_F(MapRun, ProgressAndCompletion) {
    Open(WorldTestHost::Document(Road(10), json::array({WorldTestHost::At(WorldTestHost::sFinish, 99)})));
    // The length is one more than the z of the finish, 99 + 1, and not the 200 m of road in the
    // file. Progress is the rider's z divided by it.
    ASSERT_FLOAT_EQ(host.map->length(), 100.0f);
    MotorcycleHost* rider = Rider(0);
    host.map->Play();
    MoveTo(rider, 50);
    EXPECT_FLOAT_EQ(host.map->gameProgress(), 0.5f);
    MoveTo(rider, 150);
    EXPECT_FLOAT_EQ(host.map->gameProgress(), 1.5f) << "no listener: progress keeps growing";
    int completed = 0;
    host.map->onGameCompleted.Add([&] { ++completed; });
    MoveTo(rider, 100);
    EXPECT_EQ(completed, 0) << "exactly 1 does not complete";
    MoveTo(rider, 101);
    host.Frames(2);
    // The frame inside MoveTo and the two after it give three calls. With a listener present
    // progress is held at 1, where 101 / 100 would give 1.01.
    EXPECT_EQ(completed, 3) << "raised every playing frame";
    EXPECT_FLOAT_EQ(host.map->gameProgress(), 1.0f);
    host.map->Stop();
    host.Frames(2);
    EXPECT_EQ(completed, 3);
}

TEST_F(MapRun, NoHostMeansNoStepAtAll) {
    Open(WorldTestHost::Document(Road(20), json::array({WorldTestHost::Gem(5)})));
    host.map->Play();
    host.Frames(3);
    // The gem at 5 would be in range of a rider at 0, but without a host there is no z to measure
    // from, even while the match plays.
    EXPECT_EQ(host.map->mapElementIndex(), 0);
    EXPECT_EQ(host.map->mapSegmentsNode()->transform().childCount(), 6u) << "the opening only";
}

TEST_F(MapRun, SecondHostIsRejectedAndTheRegisterStaysAsItWas) {
    Open(WorldTestHost::Document(Road(10)));
    MotorcycleHost* first = Rider(0);
    MotorcycleAI* rival = MotorcycleAI::Create(host.map.Get(), nullptr, Vec3(2, 0, 4), "", nullptr);
    EXPECT_EQ(rival->host.Get(), first);
    try {
        Rider(10);
        ADD_FAILURE() << "a second host registered";
    } catch (const InvalidOperation& error) {
        EXPECT_NE(std::string(error.what()).find("MotorcycleHost"), std::string::npos);
    }
    // The first rider and the rival. A failed creation must leave no entry in this list and no
    // object in the world, and it must not link the rival to the new host.
    ASSERT_EQ(host.map->players().size(), 2u);
    EXPECT_EQ(rival->host.Get(), first);
    EXPECT_EQ(host.world.FindObjectsOfType<MotorcycleHost>().size(), 1u) << "the rejected one is gone";
    host.map->Play();
    MoveTo(first, 20);
    EXPECT_GT(host.map->mapSegmentsNode()->transform().childCount(), 6u)
        << "the map still follows the first host";
}

TEST_F(MapRun, RegisterPlayStopFreezeAndRank) {
    Open(WorldTestHost::Document(Road(10)));
    MotorcycleAI* early = MotorcycleAI::Create(host.map.Get(), nullptr, Vec3(2, 0, 30), "", nullptr);
    EXPECT_FALSE(early->host);
    MotorcycleHost* rider = Rider(0);
    EXPECT_EQ(early->host.Get(), rider) << "a rival listed before the host gets it";
    MotorcycleAI* near = MotorcycleAI::Create(host.map.Get(), nullptr, Vec3(-2, 0, 3), "", nullptr);
    // Ranks count from 0 at the largest z: positions 30, 3 and 0 give 0, 1 and 2.
    host.map->SortPlayerRank();
    EXPECT_EQ(early->rank, 0);
    EXPECT_EQ(near->rank, 1);
    EXPECT_EQ(rider->rank, 2);

    int hits = 0;
    // The map passes on the rival's own onBeAttacked with the same arguments, so a listener only
    // has to know the map.
    host.map->onAIBeAttacked.Add([&](Motorcycle* v, Motorcycle* a, int32_t combo) {
        EXPECT_EQ(v, near);
        EXPECT_EQ(a, rider);
        EXPECT_EQ(combo, 3);
        ++hits;
    });
    near->onBeAttacked.Raise(near, rider, 3);
    EXPECT_EQ(hits, 1);

    host.map->Play();
    EXPECT_TRUE(rider->isPlaying() && early->isPlaying());
    MotorcycleAI* late = MotorcycleAI::Create(host.map.Get(), nullptr, Vec3(0, 0, 8), "", nullptr);
    EXPECT_TRUE(late->isPlaying()) << "joined a playing match";

    rider->body()->setVelocity(Vec3(0, 0, 5));
    // Freezing has to keep the velocity before it zeroes the body, because unfreezing must give
    // the same 5 m/s back.
    host.map->FreezeMatch(true);
    EXPECT_FALSE(host.map->isPlaying());
    EXPECT_EQ(rider->body()->velocity(), Vec3());
    host.map->FreezeMatch(false);
    EXPECT_TRUE(host.map->isPlaying()) << "unfreezing plays the match";
    EXPECT_NEAR(rider->body()->velocity().z, 5.0f, 1e-4f);

    rider->transform().setPosition(Vec3(0, 0, 20));  // 17 ahead of `near`, 10 behind `early`
    host.map->Stop();
    EXPECT_FLOAT_EQ(rider->body()->drag(), 1.0f);
    // A Ref turns empty when its object is destroyed, which a raw pointer cannot show, so both are
    // taken while the rivals are still alive.
    const Ref<MotorcycleAI> nearRef = near, earlyRef = early;
    host.Frames(1);
    EXPECT_FALSE(nearRef) << "far behind: gone at once";
    EXPECT_TRUE(earlyRef) << "ahead of the host: leaves after 5 s";
    host.Frames(310);
    EXPECT_FALSE(earlyRef);
    // Only the rider is left: the rival created at z 8 was behind it too and is gone with the
    // other two.
    EXPECT_EQ(host.map->players().size(), 1u);

    host.world.DestroyImmediate(&rider->object());
    EXPECT_TRUE(host.map->players().empty());
}

TEST_F(MapRun, ClearPlayersDestroysRivalsAtOnce) {
    Open(WorldTestHost::Document(Road(10)));
    MotorcycleHost* rider = Rider(0);
    MotorcycleAI* rival = MotorcycleAI::Create(host.map.Get(), nullptr, Vec3(2, 0, 4), "", nullptr);
    // The list is emptied completely, but only the rival is destroyed. The rider's object lives on
    // outside the list.
    host.map->ClearPlayers();
    EXPECT_FALSE(Ref<MotorcycleAI>(rival));
    EXPECT_TRUE(Ref<MotorcycleHost>(rider));
    EXPECT_TRUE(host.map->players().empty());
}

TEST_F(MapRun, StartGridTakesFreeLanesRowByRow) {
    Open(WorldTestHost::Document(Road(10)));
    auto row = std::make_shared<AITemplate>();
    row->weaponList = {WeaponTemplate::Tem("1001"), WeaponTemplate::Tem("1002")};  // shipped, ready
    // A wall over every lane of the second row, and over lane x = 0 of the third.
    SceneObject* wall = host.world.CreateObject("Wall");
    wall->transform().setPosition(Vec3(0, 0.5f, 8));
    // The box covers x -10 to 10 and z 7.5 to 8.5, which leaves no free lane in the row at z 8.
    wall->AddComponent<BoxCollider>()->setSize(Vec3(20, 1, 1));
    SceneObject* post = host.world.CreateObject("Post");
    post->transform().setPosition(Vec3(0, 0.5f, 12));
    // Reaches only 0.1 to either side of x = 0, so the neighbouring lanes, 8/7 (about 1.14) away,
    // stay free.
    post->AddComponent<BoxCollider>()->setSize(Vec3(0.2f, 1, 0.2f));
    // A fixed seed makes the random choices the same in every run.
    Random::Global().Seed(7);
    host.map->InitPlayers({row, row, row, row});
    const auto rivals = host.world.FindObjectsOfType<MotorcycleAI>();
    ASSERT_EQ(rivals.size(), 3u) << "the blocked row drops its rival";
    std::set<float> rows;
    for (const MotorcycleAI* r : rivals) {
        const Vec3 p = r->transform().position();
        rows.insert(p.z);
        // Turns x back into a lane number. Lane centres are 8/7 apart with lane 3 at x = 0, so x =
        // 8/7 gives 4, and an x between two centres gives a fraction.
        const float lane = (p.x + 8.0f / 7 * 3) / (8.0f / 7);
        EXPECT_NEAR(lane, std::round(lane), 1e-4f) << "on a lane centre: " << p.x;
        if (p.z == 12) {
            EXPECT_GT(std::fabs(p.x), 0.5f) << "the post's lane is skipped";
        }
    }
    // Rows are 4 m apart, starting at z 4. The set compares floats exactly, which works because
    // these values are whole numbers.
    EXPECT_EQ(rows, (std::set<float>{4, 12, 16})) << "row z moves on past the dropped rival";

    const std::vector<std::string> skins = {"a"};
    // The inner catch checks the message and rethrows, so that EXPECT_THROW can still check the
    // type. One skin for two rows is the mismatch.
    EXPECT_THROW(
        {
            try {
                host.map->InitPlayers({row, row}, &skins);
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "NPC appearance plan does not match the level");
                throw;
            }
        },
        std::invalid_argument);
    // Three entries for two rows. All of them are null, so the count alone must be enough to
    // reject the plan.
    const std::vector<std::shared_ptr<WeaponTemplate>> weapons(3);
    try {
        host.map->InitPlayers({row, row}, nullptr, &weapons);
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "NPC weapon plan does not match the level");
    }
}

TEST_F(MapRun, RacingBudgetsAndKeepAheadDistances) {
    Open(WorldTestHost::Document(Road(30, WorldTestHost::sRoad20, 20)));  // 600 m authored, 6 spawned
    MotorcycleHost* rider = Rider(0);
    EXPECT_FLOAT_EQ(host.map->RoadKeepAheadDistance(), 210.0f) << "no camera";
    host.map->cycleMapViewDistance = 300;
    EXPECT_FLOAT_EQ(host.map->RoadKeepAheadDistance(), 300.0f) << "at least the view distance";
    host.map->cycleMapViewDistance = 100;
    // Counts the authored records that have an object at this moment. A record that is not spawned
    // has an empty segmentObject.
    const auto authored = [&] {
        size_t n = 0;
        for (const auto& r : host.map->mapSegmentBuffer())
            n += bool(r.segmentObject);
        return n;
    };
    host.map->Play();
    host.Frames(1);
    EXPECT_EQ(authored(), 6u) << "up to z 100: posZ 100 is the last";
    EXPECT_TRUE(host.map->roadExtensions().empty()) << "the authored road reaches past 210";
    // From 400 the road must reach 400 + 210 = 610. The file ends at 600, so one 20 m copy takes
    // it to 620, while the spawned authored pieces go from 6 to 6 + 8 = 14.
    MoveTo(rider, 400);
    EXPECT_EQ(authored(), 14u) << "eight authored a frame";
    EXPECT_EQ(host.map->roadExtensions().size(), 1u) << "600 < 610: one copy";

    SceneObject* camera = host.world.CreateObject("MainCamera");
    camera->setTag(Camera::sMainTag);
    camera->AddComponent<Camera>()->setFarClipPlane(500);
    // With a camera the distance is its far clip plus 50, here 500 + 50, in place of the fixed
    // 210.
    EXPECT_FLOAT_EQ(host.map->RoadKeepAheadDistance(), 550.0f);
    rider->body()->setVelocity(Vec3(0, 0, 40));
    // The 330 is the far clip, limited to 280, plus 50. Each m/s of forward speed adds 3 m, so 40
    // gives 120 + 330 = 450, which the cap cuts to 400.
    EXPECT_FLOAT_EQ(host.map->FinishKeepAheadDistance(), 400.0f) << "3 x 40 + 330, capped";
    rider->body()->setVelocity(Vec3(0, 0, -10));
    EXPECT_FLOAT_EQ(host.map->FinishKeepAheadDistance(), 330.0f)
        << "backwards counts as 0; far clip at most 280";
}

TEST_F(MapRun, CopiesFollowTheCycleUpToTheFinishThenTheRandomOrder) {
    json segments = json::array({WorldTestHost::Segment(WorldTestHost::sRoad20, 0, 20),
                                 WorldTestHost::Segment(WorldTestHost::sRoad40, 20, 40)});
    Open(WorldTestHost::Document(segments, json::array({WorldTestHost::At(WorldTestHost::sFinish, 199)})));
    ASSERT_FLOAT_EQ(host.map->length(), 200.0f);
    MotorcycleHost* rider = Rider(0);
    host.map->Play();
    // The rider stays at 0, so the road only has to grow until it reaches 210.
    for (int i = 0; i < 40; ++i)
        host.Frames(1);
    const auto paths = AppendedPaths();
    // Five copies take the road from 60 to 80, 120, 140, 180 and 200. Keeping 210 m ahead then
    // needs at least a sixth, the first from the random order.
    ASSERT_GE(paths.size(), 6u);
    // Fill z 60 -> 200 in file order (20, 40, 20, 40, 20), then the random order takes over.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(paths[i], i % 2 == 0 ? WorldTestHost::sRoad20 : WorldTestHost::sRoad40) << i;
    EXPECT_GE(host.map->cycleMapFillLength(), 210.0f);
    (void)rider;
}

TEST_F(MapRun, BossCycleRepeatsTheFileInOrderTwoCopiesAFrame) {
    json segments = json::array({WorldTestHost::Segment(WorldTestHost::sRoad20, 0, 20),
                                 WorldTestHost::Segment(WorldTestHost::sRoad40, 20, 40),
                                 WorldTestHost::Segment(WorldTestHost::sRoad40, 60, 40)});
    Open(WorldTestHost::Document(segments));
    Rider(0);
    host.map->UseBossRoadCycle();
    host.map->Play();
    host.Frames(1);
    EXPECT_EQ(Appended(), 2u) << "two copies a frame";
    // The file covers 100 m. Copies of 20, 40, 40 and 20 take the road to 220, past the 210 to
    // keep ahead, and the fourth one shows the list starting over.
    host.Frames(3);
    const auto paths = AppendedPaths();
    const std::vector<std::string> expected = {WorldTestHost::sRoad20, WorldTestHost::sRoad40,
                                               WorldTestHost::sRoad40, WorldTestHost::sRoad20};
    ASSERT_GE(paths.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.begin() + 4), expected);
}

TEST_F(MapRun, RandomOrderNeverRepeatsAcrossOrders) {
    json segments = json::array();
    const char* paths[] = {WorldTestHost::sRoad20, WorldTestHost::sRoad40,
                           "Entities/Map/Segments/test/road20b"};
    // The third path is added before Open, so the level can find it. With three different paths in
    // an order, a repeat could only arise where one order ends and the next begins.
    host.Add(paths[2], WorldTestHost::Road("road20b", 20));
    for (int i = 0; i < 3; ++i)
        segments.push_back(WorldTestHost::Segment(paths[i], i * 20, 20));
    Open(WorldTestHost::Document(segments));
    MotorcycleHost* rider = Rider(0);
    host.map->Play();
    Random::Global().Seed(3);
    // Steps of 40 m up to z 2960 make 75 frames, enough to join many orders of three.
    for (float z = 0; z < 3000; z += 40)
        MoveTo(rider, z);
    const auto appended = AppendedPaths();
    ASSERT_GT(appended.size(), 30u);
    for (size_t i = 1; i < appended.size(); ++i)
        EXPECT_NE(appended[i], appended[i - 1]) << "copy " << i;
}

TEST_F(MapRun, FinishFillersAfterStopWithTheirBudgets) {
    json segments = json::array();
    // Five paths, two of which repeat: the pool holds the repeated two.
    const std::vector<std::string> paths = {"a", "b", "a", "c", "b", "d", "e"};
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::string path = "Entities/Map/Segments/test/" + paths[i];
        host.Add(path, WorldTestHost::Road(paths[i], 10));
        segments.push_back(WorldTestHost::Segment(path, int(i) * 10, 10));
    }
    Open(WorldTestHost::Document(segments));
    MotorcycleHost* rider = Rider(0);
    host.map->Play();
    host.Frames(1);
    const size_t before = Appended();
    rider->transform().setPosition(Vec3(0, 0, 300));
    rider->body()->setVelocity(Vec3(0, 0, 10));  // keep 3 x 10 + 210 = 240 ahead: up to 540
    // The file covers only 70 m, so far more than 24 pieces of 10 m are missing up to 540. The
    // count therefore shows the budget and not the need.
    host.map->ExtendRoadForFinish();
    EXPECT_EQ(Appended() - before, 24u) << "24 at once";
    host.map->Stop();
    rider->body()->setVelocity(Vec3());
    rider->transform().setPosition(Vec3(0, 0, 300));
    // With the rider at rest the road must reach 300 + 210 = 510, still well beyond what is built,
    // so the frame uses its whole budget: 24 + 8 = 32.
    host.Frames(1);
    EXPECT_EQ(Appended() - before, 32u) << "8 a frame, after Stop too";
    std::set<std::string> used;
    // Starts empty, so the first filler has nothing to clash with. The loop begins at `before`,
    // which leaves out the copies made by normal racing.
    std::string last;
    for (size_t i = before; i < host.map->roadExtensions().size(); ++i) {
        const std::string& p = host.map->roadExtensions()[i].path;
        used.insert(p);
        EXPECT_NE(p, last) << "no filler twice in a row";
        last = p;
    }
    EXPECT_EQ(used, (std::set<std::string>{"Entities/Map/Segments/test/a", "Entities/Map/Segments/test/b"}));

    host.world.DestroyImmediate(&rider->object());
    const size_t now = Appended();
    host.Frames(3);
    EXPECT_EQ(Appended(), now) << "never without a host";
}

}  // namespace
