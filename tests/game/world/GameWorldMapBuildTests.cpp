/*
 * Builds maps from JSON levels held in memory and checks which segments and elements exist at each
 * step, which input is refused and what is written back. BuildOpening spawns the near part at
 * once, and BuildRemaining, awaited by a Builder component, spawns the rest in slices over later
 * frames. Serialize takes a document directly, and ToJson turns the live map back into one. The
 * slice test drives frames and the monotonic clock by hand, so its counts are exact.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "WorldTestHost.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Routine.h"
#include "game/riders/MotorcycleHost.h"
#include "game/world/LevelMapEntry.h"
#include "game/world/MapElement.h"
#include "game/world/MapElementAnimated.h"
#include "support/LogCapture.h"

namespace {
using json = nlohmann::json;

// Lays segments end to end, each starting at i * length: three of length 20 start at 0, 20 and 40.
json Segments(int count, const char* path = WorldTestHost::sRoad20, int length = 20) {
    json out = json::array();
    for (int i = 0; i < count; ++i)
        out.push_back(WorldTestHost::Segment(path, i * length, length));
    return out;
}

/// Runs BuildRemaining on a component of its own, as the race scene would.
class Builder : public Component {
public:
    Ref<GameWorldMap> map;
    bool done = false;
    void Start() { StartRoutine(Run()); }
    Routine Run() {
        co_await map->BuildRemaining();
        // Reached after the awaited build has finished, so it marks the end of the whole build and
        // not of one slice.
        done = true;
    }
};

class GameWorldMapBuild : public ::testing::Test {
protected:
    // The map is set before Start is called, because the routine's first slice runs inside that
    // call and already uses it.
    Builder* StartRemaining() {
        Builder* b = host.world.CreateObject("Builder")->AddComponent<Builder>();
        b->map = host.map;
        b->Start();
        return b;
    }
    // Expects invalid_argument with the map's prefix and the given fragment, and elements that are
    // not ready afterwards. Reaching ADD_FAILURE means the document was accepted; another
    // exception type is not caught here and fails the test.
    void ExpectThrows(const json& document, const std::string& fragment) {
        host.Level(document);
        try {
            host.map->BuildOpening(WorldTestHost::sLevel, 120);
            ADD_FAILURE() << "no error for " << fragment;
        } catch (const std::invalid_argument& error) {
            const std::string what = error.what();
            EXPECT_EQ(what.rfind("[GameWorldMap]", 0), 0u) << what;
            EXPECT_NE(what.find(fragment), std::string::npos) << what;
            EXPECT_FALSE(host.map->elementsReady());
        }
    }

    WorldTestHost host;
};

// The kind of number counts, not its value: 3 is refused for the real px and 90.0 for the integer
// angle ry, though both are whole.
TEST_F(GameWorldMapBuild, ReaderTakesOnlyTheWrittenNumberKinds) {
    struct Case {
        const char* why;
        json element;
        const char* fragment;  // empty: reads
    };
    const Case cases[] = {
        {"integer for a real",
         {{"path", WorldTestHost::sBoost}, {"px", 3}, {"pz", 1.0}},
         "MapElements[0], key \"px\""},
        {"real with a point", {{"path", WorldTestHost::sBoost}, {"px", 3.0}, {"pz", 1.0}}, ""},
        {"real with an exponent",
         json::parse(R"({"path":")" + std::string(WorldTestHost::sBoost) + R"(","px":1e1,"pz":1.0})"), ""},
        {"real for an integer angle",
         json::parse(R"({"path":")" + std::string(WorldTestHost::sPlane) +
                     R"(","px":0.0,"py":0.0,"pz":5.0,"rx":0,"ry":90.0,"rz":0})"),
         "key \"ry\""},
        {"missing path", {{"px", 3.0}, {"pz", 1.0}}, "key \"path\": missing"},
        {"template without a map element", WorldTestHost::At(WorldTestHost::sPlain, 1), "has no map element"},
        {"animated element without children", WorldTestHost::Animated(5, WorldTestHost::sBare),
         "needs a child"},
        {"template that does not load", WorldTestHost::At("Entities/MapElement/Accelerator/none", 1),
         "MapElements[0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const json document = WorldTestHost::Document(Segments(1), json::array({c.element}));
        if (*c.fragment) {
            ExpectThrows(document, c.fragment);
        } else {
            host.Level(document);
            EXPECT_NO_THROW(host.map->BuildOpening(WorldTestHost::sLevel, 120));
        }
    }
    // posZ is an integer key, so 120.0 is refused. The document after it holds 4294967296, which
    // is 2^32, one more than the largest unsigned 32-bit value.
    const json posZReal =
        json::parse(R"({"MapSegments":[{"path":"x","posZ":120.0,"length":20}],"MapElements":[]})");
    ExpectThrows(posZReal, "MapSegments[0], key \"posZ\"");
    ExpectThrows(
        json::parse(R"({"MapSegments":[{"path":"x","posZ":4294967296,"length":20}],"MapElements":[]})"),
        "fit 32 bits");
    ExpectThrows(WorldTestHost::Document(json::array({WorldTestHost::Segment("Entities/Map/none", 0, 20)})),
                 "MapSegments[0]");
    ExpectThrows(json::object({{"MapSegments", json::array()}}), "\"MapElements\" is missing");
    // Stored straight into the texts because this is not valid JSON and cannot be passed as a
    // document. nlohmann's own parse error does not derive from invalid_argument, so the map has
    // to report it as one.
    host.memory->texts[WorldTestHost::sLevel] = "{ not json";
    EXPECT_THROW(host.map->BuildOpening(WorldTestHost::sLevel, 120), std::invalid_argument);
    EXPECT_THROW(host.map->BuildOpening("Maps/Nowhere", 120), std::invalid_argument);
}

// Tint values may be text or numbers. Text may have surrounding blanks, a leading plus and an
// exponent, so +5e-1 gives 0.5; unreadable text and a missing key give the default passed as the
// last argument.
TEST_F(GameWorldMapBuild, LenientTintValues) {
    struct Case {
        const char* why;
        json value;
        float expected;
    };
    const Case cases[] = {
        {"string with blanks", " 0.5 ", 0.5f}, {"integer", 2, 2.0f},        {"real", 0.25, 0.25f},
        {"signed exponent", "+5e-1", 0.5f},    {"not a number", "x", 1.0f}, {"bool", true, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_FLOAT_EQ(LevelMapEntry::Lenient(json{{"r", c.value}}, "r", 1.0f), c.expected);
    }
    EXPECT_FLOAT_EQ(LevelMapEntry::Lenient(json::object(), "g", 1.0f), 1.0f) << "missing";
}

TEST_F(GameWorldMapBuild, OpeningStopsAtTheNearDistanceAndSpawnsEveryElement) {
    json elements = json::array(
        {WorldTestHost::Gem(10), WorldTestHost::Gem(150), WorldTestHost::At(WorldTestHost::sBoost, 200)});
    host.Level(WorldTestHost::Document(Segments(10), elements));  // posZ 0, 20, ..., 180
    host.map->BuildOpening(WorldTestHost::sLevel, 120);
    const auto& records = host.map->mapSegmentBuffer();
    ASSERT_EQ(records.size(), 10u);
    // The buffer holds a record for every segment in the file, and its object stays null until
    // spawned. Starts 0 to 100 lie below 120, so indexes 0 to 5 are filled, while index 6 starts
    // at 120 and is not.
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(bool(records[i].segmentObject), i < 6) << "segment at posZ " << i * 20 << "; 120 stops it";
    // The elements at 150 and 200 exist too, past the last spawned segment: the near distance
    // limits the road, not the elements.
    EXPECT_EQ(host.map->mapElements().size(), 3u);
    for (const auto& e : host.map->mapElements())
        EXPECT_TRUE(e);
    // The last start, 180, plus its length of 20, although four segments are not spawned yet.
    EXPECT_FLOAT_EQ(host.map->mapLength(), 200.0f);
    EXPECT_EQ(host.map->length(), std::numeric_limits<float>::max()) << "no finish";
    EXPECT_FALSE(host.map->elementsReady());
    EXPECT_TRUE(host.map->HasRemainingContent());
    const SceneObject* first = records[0].segmentObject.Get();
    EXPECT_EQ(first->name(), WorldTestHost::sRoad20);
    EXPECT_EQ(first->transform().parent(), &host.map->mapSegmentsNode()->transform());
    EXPECT_FLOAT_EQ(records[5].segmentObject->transform().localPosition().z, 100.0f);
}

TEST_F(GameWorldMapBuild, OpeningAlwaysSpawnsTheFirstSegment) {
    host.Level(WorldTestHost::Document(Segments(3)));
    // Even a start of 0 lies past a near distance of -5, so the first segment has to be exempt
    // from the distance check.
    host.map->BuildOpening(WorldTestHost::sLevel, -5);
    EXPECT_TRUE(host.map->mapSegmentBuffer()[0].segmentObject);
    EXPECT_FALSE(host.map->mapSegmentBuffer()[1].segmentObject);
}

// A slice ends after four items or once 8 ms of clock time have passed, whichever comes first. The
// spawned segments go from 1 after the opening to 5, 6, 9 and 12. The clock moves only as set
// here, so the counts do not depend on the machine's speed.
TEST_F(GameWorldMapBuild, RemainingBuildKeepsToFourItemsAndTheRealTimeSlice) {
    host.Level(
        WorldTestHost::Document(Segments(12), json::array({WorldTestHost::Gem(5), WorldTestHost::Gem(6)})));
    host.map->BuildOpening(WorldTestHost::sLevel, 0);  // only the first segment
    MonotonicClock& clock = host.world.monotonicClock();
    clock.SetFixed(10.0);
    Builder* builder = StartRemaining();  // runs its first slice at once
    const auto spawned = [&] {
        int n = 0;
        for (const auto& r : host.map->mapSegmentBuffer())
            n += bool(r.segmentObject);
        return n;
    };
    EXPECT_EQ(spawned(), 5) << "the opening's one, then four items";
    clock.SetStepPerRead(0.009);  // every reading finds the slice over
    host.Frames(1);
    EXPECT_EQ(spawned(), 6) << "one item when 8 ms have passed";
    // The readings at 3 and 6 ms are still within the slice and the one at 9 ms ends it, so three
    // items fit.
    clock.SetStepPerRead(0.003);  // 0, 3, 6, 9 ms
    host.Frames(1);
    EXPECT_EQ(spawned(), 9);
    clock.SetStepPerRead(0);
    host.Frames(1);
    EXPECT_EQ(spawned(), 12) << "the opening spawned the elements; three segments, then the shadow step";
    EXPECT_FALSE(host.map->HasRemainingContent());
    EXPECT_FALSE(host.map->elementsReady()) << "ready only on the frame after the fourth item";
    host.Frames(1);
    EXPECT_TRUE(host.map->elementsReady());
    host.Frames(1);
    EXPECT_TRUE(builder->done);
}

TEST_F(GameWorldMapBuild, RoadStepAndRemainingBuildShareOneCursor) {
    host.Level(WorldTestHost::Document(Segments(12)));
    // Near 40 spawns the starts 0 and 20. From there the road step and the routine both add
    // segments; with a cursor each they would spawn some of them twice, giving more than 12
    // children.
    host.map->BuildOpening(WorldTestHost::sLevel, 40);
    host.map->cycleMapViewDistance = 100;
    host.map->Play();
    // A host at z 0 drives the road step, which spawns the authored road up to z 100.
    MotorcycleHost::Create(nullptr, 0, host.map.Get(), "", false, Vec3());
    Builder* builder = StartRemaining();
    host.Frames(10);
    EXPECT_TRUE(builder->done);
    EXPECT_EQ(host.map->mapSegmentsNode()->transform().childCount(), 12u) << "each segment exactly once";
}

// The finish at 300 comes first in the file, yet the one at 180 wins, so position decides and not
// order. The length is 180 + 1 = 181.
TEST_F(GameWorldMapBuild, TheNearerFinishSetsTheLength) {
    json elements = json::array(
        {WorldTestHost::At(WorldTestHost::sFinish, 300), WorldTestHost::At(WorldTestHost::sFinish, 180)});
    host.Level(WorldTestHost::Document(Segments(10), elements));
    host.map->BuildOpening(WorldTestHost::sLevel, 120);
    EXPECT_FLOAT_EQ(host.map->length(), 181.0f);
}

// With no segment to repeat or extend, the boss cycle and the finish extension have to return
// without adding a road piece.
TEST_F(GameWorldMapBuild, AnEmptyRoadStaysEmpty) {
    WorldTestHost& empty = host;
    empty.Level(WorldTestHost::Document(json::array()));
    empty.map->BuildOpening(WorldTestHost::sLevel, 120);
    EXPECT_FLOAT_EQ(empty.map->mapLength(), 0.0f);
    EXPECT_EQ(empty.map->mapSegmentsNode()->transform().childCount(), 0u);
    empty.map->UseBossRoadCycle();
    empty.map->ExtendRoadForFinish();
    EXPECT_TRUE(empty.map->roadExtensions().empty());
}

TEST_F(GameWorldMapBuild, TintSharesOneCopyPerSourceAndLeavesWithTheRoot) {
    json document = WorldTestHost::Document(Segments(2));
    // Red is given as text. Green and blue are left out and count as a factor of 1, so those
    // channels stay as in the source.
    document["SegmentTint"] = {{"r", "0.5"}};
    host.Level(document);
    host.map->BuildOpening(WorldTestHost::sLevel, 120);
    const auto renderers = host.map->mapSegmentsNode()->GetComponentsInChildren<MeshRenderer>(true);
    ASSERT_EQ(renderers.size(), 2u);
    auto tinted = renderers[0]->sharedMaterial();
    EXPECT_EQ(renderers[1]->sharedMaterial(), tinted) << "one copy shared by both segments";
    EXPECT_EQ(tinted->name(), "WeaponMetal_tint");
    auto source = host.world.Service<Resources>().Load<MaterialAsset>("Materials/WeaponMetal");
    ASSERT_TRUE(source);
    const Color s = source->material()->GetColor("_Color");
    const Color t = tinted->GetColor("_Color");
    EXPECT_FLOAT_EQ(t.r, s.r * 0.5f);
    EXPECT_FLOAT_EQ(t.g, s.g);
    EXPECT_FLOAT_EQ(t.b, s.b);

    const std::weak_ptr<Material> copy = tinted;
    // The test's own strong pointer would keep the copy alive, so it is dropped before the root is
    // destroyed.
    tinted.reset();
    host.world.DestroyImmediate(&host.map->object());
    host.Frames(1);
    EXPECT_TRUE(copy.expired()) << "nothing keeps the copy once the root and its segments are gone";
}

TEST_F(GameWorldMapBuild, WriterRoundTripsTheFile) {
    json elements =
        json::array({WorldTestHost::Gem(12.5f, 1.5f), WorldTestHost::At(WorldTestHost::sBoost, 30, 2.5f)});
    json spun = WorldTestHost::Animated(40);
    spun["rx"] = 0;
    spun["ry"] = 90;
    spun["bodySpinMultiplier"] = -1.0;
    elements.push_back(spun);
    json plain = WorldTestHost::Animated(50);
    plain["bodySpinMultiplier"] = 1.0;
    elements.push_back(plain);
    json wall = WorldTestHost::At(WorldTestHost::sWall, 60);
    wall["sx"] = 2.0;
    wall["sy"] = 3.0;
    wall["sz"] = 0.5;
    elements.push_back(wall);
    json document = WorldTestHost::Document(Segments(3), elements);
    document["SegmentTint"] = {{"r", 0.9}, {"g", "0.8"}};
    // Unlike the opening followed by the routine, this leaves the elements ready without a frame
    // being run.
    host.map->Serialize(document, false);
    EXPECT_TRUE(host.map->elementsReady());

    const nlohmann::ordered_json written = host.map->ToJson();
    const json reread = json::parse(written.dump());
    EXPECT_EQ(reread["MapSegments"], Segments(3));
    EXPECT_EQ(reread["SegmentTint"], document["SegmentTint"]);
    ASSERT_EQ(reread["MapElements"].size(), 5u);
    EXPECT_EQ(reread["MapElements"][0], elements[0]);
    EXPECT_EQ(reread["MapElements"][1], elements[1]);
    EXPECT_EQ(reread["MapElements"][2]["ry"], 90);
    EXPECT_EQ(reread["MapElements"][2]["bodySpinMultiplier"], -1.0);
    EXPECT_FALSE(reread["MapElements"][3].contains("bodySpinMultiplier"))
        << "1.0 is the default, not written";
    EXPECT_EQ(reread["MapElements"][4], wall);
    // A real written as 0 would come back as an integer, which the reader refuses for px.
    EXPECT_NE(written.dump().find("\"px\":0.0"), std::string::npos) << "reals keep their point";

    GameWorldMap* again = host.world.CreateObject("SecondRoot")->AddComponent<GameWorldMap>();
    EXPECT_NO_THROW(again->Serialize(reread, false));
    EXPECT_EQ(json::parse(again->ToJson().dump()), reread);
}

// Angles are written as integers, the kind the reader takes for ry. Ties go to the even neighbour:
// 2.5 becomes 2 and 3.5 becomes 4, while 10.4 is no tie and becomes 10.
TEST_F(GameWorldMapBuild, WriterRoundsAnglesHalfToEven) {
    host.map->Serialize(WorldTestHost::Document(Segments(1), json::array({WorldTestHost::Animated(5)})),
                        false);
    MapElement* element = host.map->mapElements()[0].Get();
    struct Case {
        float angle;
        int written;
    };
    for (const Case& c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{10.4f, 10}}) {
        element->transform().setLocalEulerAngles(Vec3(0, c.angle, 0));
        EXPECT_EQ(element->ToJson()["ry"], c.written) << c.angle;
    }
}

}  // namespace
