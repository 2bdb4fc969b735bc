/*
 * Turns a level's JSON document into road segments and map elements in the scene, writes them back
 * to JSON, and answers where the theme 30 road lies. Prepare validates the document and resets the
 * counters that the spawning methods advance. From there the work either runs in one go through
 * SerializeDocument, or is split: BuildOpening spawns the near road and the elements, then
 * BuildRemaining finishes in slices over several frames. Segments come before elements because
 * elements may be placed against road colliders. An element whose road is not there yet waits in
 * mPendingTheme30Binds and is tried again as further pieces arrive.
 */
#include "game/world/GameWorldMap.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/JsonRecord.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureAsset.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/time/Time.h"
#include "game/app/kit/QZUtils.h"
#include "game/world/CurvedWorldVisual.h"
#include "game/world/GameWorldUtils.h"
#include "game/world/LevelMapEntry.h"
#include "game/world/MapElement.h"
#include "game/world/MapElementTerminal.h"
#include "game/world/Theme30RoadPlacement.h"

namespace {
constexpr const char* sSegmentsKey = "MapSegments";
constexpr const char* sElementsKey = "MapElements";
constexpr const char* sTintKey = "SegmentTint";
constexpr const char* sShadowKey = "ShadowMap";
constexpr std::string_view sTheme30 = "Entities/Map/Segments/theme30/";
constexpr std::string_view sTheme30Piece = "Entities/Map/Segments/theme30/map";
constexpr std::string_view sTheme22 = "Entities/Map/Segments/theme22/";
constexpr std::string_view sCurvedThemes[] = {
    "Entities/Map/Segments/theme20/", "Entities/Map/Segments/theme21/", "Entities/Map/Segments/theme22/"};

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

std::string Where(std::string_view levelPath) {
    return "[GameWorldMap] level \"" + std::string(levelPath) + "\": ";
}

// The entry of a required array of objects.
const nlohmann::json& RequiredArray(const nlohmann::json& root, const char* key, std::string_view levelPath) {
    const auto it = root.find(key);
    if (it == root.end()) throw std::invalid_argument(Where(levelPath) + "key \"" + key + "\" is missing");
    if (!it->is_array())
        throw std::invalid_argument(Where(levelPath) + "key \"" + key + "\": expected an array, found " +
                                    JsonRecord::KindName(it->type()));
    // The reference points into the root, so it holds only while that document stays in place and
    // unchanged.
    return *it;
}
}  // namespace

// Reads the piece number from the last two characters, so a path ending in "map07" gives 7. 0
// means "not a numbered piece", which is also the answer for "map7", where the character before
// the 7 is no digit.
int32_t GameWorldMap::Theme30PieceId(std::string_view path) {
    if (!StartsWith(path, sTheme30Piece) || path.size() < 2) return 0;
    const char a = path[path.size() - 2], b = path[path.size() - 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
    return (a - '0') * 10 + (b - '0');
}

// Created on first use, and again if the earlier node is gone.
SceneObject* GameWorldMap::mapSegmentsNode() {
    if (!mMapSegmentsNode)
        mMapSegmentsNode = QZUtils::AddChild(world().CreateObject("MapSegments"), &transform());
    return mMapSegmentsNode.Get();
}

SceneObject* GameWorldMap::mapElementsNode() {
    if (!mMapElementsNode)
        mMapElementsNode = QZUtils::AddChild(world().CreateObject("MapElements"), &transform());
    return mMapElementsNode.Get();
}

nlohmann::json GameWorldMap::LoadDocument(std::string_view levelPath) {
    auto text = World::Current().Service<Resources>().Load<TextAsset>(levelPath);
    if (!text) throw std::invalid_argument(Where(levelPath) + "no map text loads there");
    std::string error;
    nlohmann::json document = JsonRecord::ParseOrNull<nlohmann::json>(text->text(), &error);
    // A parse failure comes back as null, so a text holding just the JSON value null also ends
    // here.
    if (document.is_null())
        throw std::invalid_argument(Where(levelPath) + "the map does not parse: " + error);
    if (!document.is_object())
        throw std::invalid_argument(Where(levelPath) + "expected an object at the top, found " +
                                    JsonRecord::KindName(document.type()));
    return document;
}

// Throws std::invalid_argument on a document of the wrong shape. The counters are already reset by
// then, so after a failure the map does not describe the earlier level any more.
void GameWorldMap::Prepare(nlohmann::json document, bool applyShadow, std::string levelPath) {
    for (MapSegmentObject& record : mRoadExtensions)
        if (SceneObject* node = record.segmentObject.Get()) world().Destroy(node);
    mRoadExtensions.clear();

    mRandomRoadOrder.clear();
    mRandomRoadCursor = 0;
    mLastRandomRoadPath.clear();
    mFollowTravelHeading = false;
    mHasTheme30Road = false;
    mBossRoadCycle = false;
    mFinishStreaming = false;
    mBossCycleIndex = 0;
    mFinishFillers.clear();
    mFinishFillerCursor = 0;
    mLastFinishFillerPath.clear();
    mHasTheme22Road = false;
    mShadowApplied = false;
    mElementsReady = false;
    mSpawnedSegments = 0;
    mSpawnedElements = 0;
    mPendingTheme30Binds.clear();

    // Set before the first check, because the error messages from here on quote it.
    mLevelPath = std::move(levelPath);
    if (!document.is_object())
        throw std::invalid_argument(Where(mLevelPath) + "expected an object at the top, found " +
                                    JsonRecord::KindName(document.type()));
    mJsonRoot = std::move(document);
    mNeedShadowMap = applyShadow;
    // The copies were made with the previous level's tint, so they cannot be reused for this one.
    mTintedMaterials.clear();

    const auto tint = mJsonRoot.find(sTintKey);
    mHasSegmentTint = tint != mJsonRoot.end();
    mSegmentTint = Color(1, 1, 1, 1);
    // A missing channel counts as 1, which leaves that channel unchanged. Alpha is fixed at 1, so
    // a tint does not alter transparency.
    if (mHasSegmentTint)
        mSegmentTint =
            Color(LevelMapEntry::Lenient(*tint, "r", 1.0f), LevelMapEntry::Lenient(*tint, "g", 1.0f),
                  LevelMapEntry::Lenient(*tint, "b", 1.0f), 1.0f);

    // Every segment key is read here, so a bad entry stops the build before anything spawns.
    const nlohmann::json& segments = RequiredArray(mJsonRoot, sSegmentsKey, mLevelPath);
    mMapSegmentBuffer.clear();
    mSegmentPosZ.clear();
    for (size_t i = 0; i < segments.size(); ++i) {
        const LevelMapEntry entry(segments[i], mLevelPath, sSegmentsKey, i);
        MapSegmentObject record;
        record.path = entry.Text("path");
        mSegmentPosZ.push_back(entry.Integer("posZ"));
        record.length = float(entry.Integer("length"));
        if (StartsWith(record.path, sTheme30)) mHasTheme30Road = true;
        if (StartsWith(record.path, sTheme22)) mHasTheme22Road = true;
        mMapSegmentBuffer.push_back(std::move(record));
    }
    // The last entry is taken as the far end of the road, so the document has to list segments in
    // order: a last posZ of 200 with length 100 gives 300.
    mMapLength =
        mMapSegmentBuffer.empty() ? 0.0f : float(mSegmentPosZ.back()) + mMapSegmentBuffer.back().length;
    mCycleMapFillLength = mMapLength;

    const nlohmann::json& elements = RequiredArray(mJsonRoot, sElementsKey, mLevelPath);
    mMapElementLength = int32_t(elements.size());
    // One empty slot for each entry, so an element's index here matches its index in the document
    // even before it is spawned.
    mMapElements.assign(elements.size(), Ref<MapElement>());
    mMapElementIndex = 0;
    mLength = sNoFinish;
}

// Adds the level, array and index to an invalid-argument error, so a bad path can be found in the
// document. Other exceptions pass through unchanged.
SceneObject* GameWorldMap::InstantiateFor(const std::string& path, SceneObject* parent,
                                          std::string_view array, size_t index) {
    try {
        return QZUtils::Instantiate(path, &parent->transform());
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument("[GameWorldMap] level \"" + mLevelPath + "\", " + std::string(array) +
                                    "[" + std::to_string(index) + "]: " + error.what());
    }
}

void GameWorldMap::ApplySegmentPresentation(SceneObject& segment, const std::string& path) {
    for (std::string_view theme : sCurvedThemes)
        if (StartsWith(path, theme)) {
            CurvedWorldVisual::Apply(&segment);
            break;
        }
    if (mHasSegmentTint) TintSegment(segment);
}

void GameWorldMap::TintSegment(SceneObject& segment) {
    for (Renderer* renderer : segment.GetComponentsInChildren<Renderer>(true)) {
        std::vector<std::shared_ptr<Material>> materials = renderer->sharedMaterials();
        bool changed = false;
        for (auto& material : materials) {
            if (!material || !material->HasProperty("_Color")) continue;
            // Copies are shared by source material, so segments using the same material also share
            // one tinted copy, and the source asset keeps its own colour.
            auto& tinted = mTintedMaterials[material];
            if (!tinted) {
                tinted = std::make_shared<Material>(*material);
                tinted->setName(material->name() + "_tint");
                const Color c = material->GetColor("_Color");
                // Channels are multiplied: a material red of 0.8 with a tint of 0.5 gives 0.4.
                tinted->SetColor("_Color", Color(c.r * mSegmentTint.r, c.g * mSegmentTint.g,
                                                 c.b * mSegmentTint.b, c.a * mSegmentTint.a));
            }
            material = tinted;
            changed = true;
        }
        // The list is handed back only if a material was replaced, so other renderers keep what
        // they have.
        if (changed) renderer->setSharedMaterials(std::move(materials));
    }
}

void GameWorldMap::FillRecord(MapSegmentObject& record, SceneObject& node, const std::string& path,
                              float length) const {
    record.path = path;
    record.length = length;
    record.segmentObject = &node;
    record.roadColliders.clear();
    record.theme30Id = 0;
    // Colliders are gathered for theme 30 alone. For other roads the list stays empty, and
    // TryGetTheme30Surface finds nothing on them.
    if (StartsWith(path, sTheme30))
        for (Collider* collider : node.GetComponentsInChildren<Collider>(false))
            record.roadColliders.emplace_back(collider);
    record.theme30Id = Theme30PieceId(path);
}

// The segment needs its place and its record before the pending binds are retried, since binding
// may look up the road through that record.
void GameWorldMap::SpawnSegment(size_t index) {
    MapSegmentObject& record = mMapSegmentBuffer[index];
    const std::string path = record.path;
    SceneObject* node = InstantiateFor(path, mapSegmentsNode(), sSegmentsKey, index);
    node->setName(path);  // the writer reads the path back from the name
    ApplySegmentPresentation(*node, path);
    node->transform().setLocalPosition(Vec3(0, 0, float(mSegmentPosZ[index])));
    FillRecord(mMapSegmentBuffer[index], *node, path, mMapSegmentBuffer[index].length);
    if (StartsWith(path, sTheme22)) mHasTheme22Road = true;
    // A new numbered piece may be the road a waiting element needs.
    if (mMapSegmentBuffer[index].theme30Id != 0) RetryPendingBinds();
}

void GameWorldMap::SpawnElement(size_t index) {
    const nlohmann::json& entryJson = mJsonRoot[sElementsKey][index];
    const LevelMapEntry entry(entryJson, mLevelPath, sElementsKey, index);
    const std::string path = entry.Text("path");
    SceneObject* node = InstantiateFor(path, mapElementsNode(), sElementsKey, index);
    MapElement* element = node->GetComponent<MapElement>();
    try {
        if (!element)
            throw std::invalid_argument(entry.DescribeEntry("template \"" + path + "\" has no map element"));
        element->Serialize(entry);
    } catch (...) {
        // A half-read element must not stay in the scene. The error goes on to the caller, and the
        // slot in mMapElements stays empty.
        world().DestroyImmediate(node);
        throw;
    }

    if (mHasTheme30Road && Theme30RoadPlacement::ShouldBind(element)) {
        // Queued only if it did not bind and is still active. An element that ends up inactive is
        // given up rather than retried.
        if (!Theme30RoadPlacement::Bind(*this, *element) && element->object().activeInHierarchy())
            mPendingTheme30Binds.emplace_back(element);
    } else if (mHasTheme22Road && Theme30RoadPlacement::ShouldSnapToRoad(element)) {
        Vec3 p = element->transform().localPosition();
        p.y = 0.1f;
        element->transform().setLocalPosition(p);
    }
    mMapElements[index] = element;
    // With several terminals the smallest z counts: at 480 and 500 the finish is 481.
    if (element->type() == MapElementType::Terminal)
        mLength = std::min(mLength, element->transform().position().z + 1.0f);
}

void GameWorldMap::RetryPendingBinds() {
    if (mPendingTheme30Binds.empty()) return;
    // Segments have just been moved into place, and ray casts would otherwise still meet their
    // colliders at the old positions.
    Physics::SyncTransforms();
    // Runs backwards, so erasing an entry does not shift those still to be visited.
    for (size_t i = mPendingTheme30Binds.size(); i-- > 0;) {
        MapElement* element = mPendingTheme30Binds[i].Get();
        // The order matters: the pointer is tested before use, and the active state is read again
        // after Bind, because Bind may switch the element off.
        const bool drop = !element || !element->object().activeInHierarchy() ||
                          Theme30RoadPlacement::Bind(*this, *element) ||
                          !element->object().activeInHierarchy();
        if (drop) mPendingTheme30Binds.erase(mPendingTheme30Binds.begin() + std::ptrdiff_t(i));
    }
}

void GameWorldMap::ApplyShadow() {
    // Marked first, so that the early returns below also count as done. Otherwise
    // HasRemainingContent would stay true and BuildRemaining would not end.
    mShadowApplied = true;
    if (!mNeedShadowMap) return;
    const auto shadow = mJsonRoot.find(sShadowKey);
    if (shadow == mJsonRoot.end()) return;
    const LevelMapEntry entry(*shadow, mLevelPath, sShadowKey, 0);
    const std::string path = entry.Text("path");
    auto texture = world().Service<Resources>().Load<TextureAsset>(path);
    if (!texture) return;  // the scene's default shadow stays
    GameWorldUtils::SetShadowMap(texture, LevelMapEntry::Lenient(*shadow, "width", 0.0f),
                                 LevelMapEntry::Lenient(*shadow, "height", 0.0f),
                                 LevelMapEntry::Lenient(*shadow, "offset", 0.0f));
}

bool GameWorldMap::HasRemainingContent() const {
    return size_t(mSpawnedSegments) < mMapSegmentBuffer.size() || mSpawnedElements < mMapElementLength ||
           !mShadowApplied;
}

// Takes one step in the fixed order segments, elements, shadow. The counter moves on before the
// spawn runs, so an entry that throws is not tried a second time.
void GameWorldMap::SpawnNextItem() {
    if (size_t(mSpawnedSegments) < mMapSegmentBuffer.size())
        SpawnSegment(size_t(mSpawnedSegments++));
    else if (mSpawnedElements < mMapElementLength)
        SpawnElement(size_t(mSpawnedElements++));
    else
        ApplyShadow();
}

void GameWorldMap::BuildOpening(std::string_view levelPath, float nearDistance) {
    Prepare(LoadDocument(levelPath), true, std::string(levelPath));
    for (size_t i = size_t(mSpawnedSegments); i < mMapSegmentBuffer.size(); ++i) {
        // The first segment is spawned whatever its position, so a road with any segments has a
        // start. The loop stops at the first one at or past the distance: with 150 and positions
        // 0, 100, 200, two are built.
        if (i > 0 && float(mSegmentPosZ[i]) >= nearDistance) break;
        ++mSpawnedSegments;
        SpawnSegment(i);
    }
    // Elements are bound against the road just placed, so physics has to know the new positions
    // first. The second sync covers what the elements moved.
    if (mHasTheme30Road) Physics::SyncTransforms();
    while (mSpawnedElements < mMapElementLength)
        SpawnElement(size_t(mSpawnedElements++));
    if (mHasTheme30Road) Physics::SyncTransforms();
}

Routine GameWorldMap::BuildRemaining() {
    // Run by the race scene, not by us: test that we still exist after every wait.
    const Ref<GameWorldMap> self(this);
    while (HasRemainingContent()) {
        const double start = Time::realtimeNow();
        int items = 0;
        while (HasRemainingContent()) {
            // The time limit is tested only after one item, so a slow item cannot stall the build:
            // a slice makes progress even when it overruns.
            if (items > 0 && Time::realtimeNow() - start >= double(sSliceSeconds)) break;
            SpawnNextItem();
            if (++items == sSliceItems) break;
        }
        // A slice that used its full item count also waits, even with nothing left, which keeps
        // the closing work below out of that frame.
        if (items == sSliceItems || HasRemainingContent()) {
            co_await NextFrame();
            if (!self) co_return;
        }
    }
    if (mHasTheme30Road) {
        // Last chance for waiting elements. The whole road stands now, so those that still fail
        // have no later piece to wait for.
        RetryPendingBinds();
        Physics::SyncTransforms();
    }
    mElementsReady = true;
}

void GameWorldMap::Serialize(const nlohmann::json& document, bool applyShadow) {
    SerializeDocument(document, applyShadow);
}

// Taken by value, because Prepare moves the document into mJsonRoot while the caller's copy has to
// stay intact.
void GameWorldMap::SerializeDocument(nlohmann::json document, bool applyShadow) {
    Prepare(std::move(document), applyShadow, mLevelPath.empty() ? std::string("(document)") : mLevelPath);
    while (size_t(mSpawnedSegments) < mMapSegmentBuffer.size())
        SpawnSegment(size_t(mSpawnedSegments++));
    if (!mMapSegmentBuffer.empty()) {
        // Measured again from the placed node, falling back to the document's posZ if that node is
        // gone.
        const MapSegmentObject& last = mMapSegmentBuffer.back();
        const SceneObject* node = last.segmentObject.Get();
        mMapLength = (node ? node->transform().localPosition().z : float(mSegmentPosZ.back())) + last.length;
        mCycleMapFillLength = mMapLength;
    }
    if (mHasTheme30Road) Physics::SyncTransforms();
    while (mSpawnedElements < mMapElementLength)
        SpawnElement(size_t(mSpawnedElements++));
    ApplyShadow();
    mElementsReady = true;
}

void GameWorldMap::Serialize(std::string_view levelPath, bool applyShadow) {
    nlohmann::json document = LoadDocument(levelPath);
    // SerializeDocument takes the path for its messages from this member, so it must be set before
    // the call.
    mLevelPath = std::string(levelPath);
    SerializeDocument(std::move(document), applyShadow);
}

// Writes what stands in the scene, not the loaded document, so moved or removed nodes show in the
// result. Without a container node the array is written empty.
nlohmann::ordered_json GameWorldMap::ToJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    nlohmann::ordered_json segments = nlohmann::ordered_json::array();
    if (const SceneObject* node = mMapSegmentsNode.Get())
        for (size_t i = 0; i < node->transform().childCount(); ++i) {
            const SceneObject& child = node->transform().GetChild(i)->object();
            nlohmann::ordered_json entry = nlohmann::ordered_json::object();
            entry["path"] = child.name();
            // Cut to a whole number, matching the integer that Prepare reads: 99.9 is written as
            // 99.
            entry["posZ"] = int32_t(child.transform().localPosition().z);
            entry["length"] = GameWorldUtils::CalcMapSegmentLength(child);
            segments.push_back(std::move(entry));
        }
    out[sSegmentsKey] = std::move(segments);

    std::vector<const MapElement*> elements;
    if (const SceneObject* node = mMapElementsNode.Get())
        for (const MapElement* e : node->GetComponentsInChildren<MapElement>(false))
            elements.push_back(e);
    // Sorted along the road, then by x and y, so the output does not depend on the order of nodes
    // in the scene. Elements at equal positions keep their relative order.
    std::stable_sort(elements.begin(), elements.end(), [](const MapElement* a, const MapElement* b) {
        const Vec3& pa = a->transform().localPosition();
        const Vec3& pb = b->transform().localPosition();
        if (pa.z != pb.z) return pa.z < pb.z;
        if (pa.x != pb.x) return pa.x < pb.x;
        return pa.y < pb.y;
    });
    nlohmann::ordered_json written = nlohmann::ordered_json::array();
    for (const MapElement* e : elements)
        written.push_back(e->ToJson());
    out[sElementsKey] = std::move(written);

    // The tint cannot be read back from the nodes, so the loaded entry is copied. Going through
    // text converts it to the ordered JSON type.
    if (mHasSegmentTint)
        if (const auto tint = mJsonRoot.find(sTintKey); tint != mJsonRoot.end())
            out[sTintKey] = nlohmann::ordered_json::parse(tint->dump());
    return out;
}

bool GameWorldMap::TryGetTheme30Road(const Vec3& position, int32_t& pieceId, float& localZ,
                                     float& originX) const {
    pieceId = 0;
    localZ = 0;
    originX = 0;
    for (const auto* records : {&mMapSegmentBuffer, &mRoadExtensions})
        for (const MapSegmentObject& record : *records) {
            if (record.theme30Id == 0) continue;
            const SceneObject* node = record.segmentObject.Get();
            if (!node) continue;
            const Vec3 origin = node->transform().position();
            // The start belongs to the piece and the end does not, so adjoining pieces do not both
            // claim a joint. A piece at 100 with length 50 covers 100 up to but not including 150,
            // and z 120 gives a localZ of 20.
            if (origin.z <= position.z && origin.z > position.z - record.length) {
                pieceId = record.theme30Id;
                localZ = position.z - origin.z;
                originX = origin.x;
                return true;
            }
        }
    return false;
}

bool GameWorldMap::TryGetTheme30Surface(const Vec3& position, RaycastHit& hit) const {
    hit = RaycastHit();
    const float rootY = transform().position().y;
    // The ray starts above both the road and the position, and its length reaches at least 8 below
    // the root. With the root at 0, a position at y 20 starts at 22 and runs 30, down to -8.
    const float top = std::max(rootY + 8.0f, position.y + 2.0f);
    float best = std::max(top - rootY + 8.0f, 24.0f);
    const Vec3 origin(position.x, top, position.z);
    bool found = false;
    for (const auto* records : {&mMapSegmentBuffer, &mRoadExtensions})
        for (const MapSegmentObject& record : *records) {
            const SceneObject* node = record.segmentObject.Get();
            if (!node) continue;
            const float z = node->transform().position().z;
            // The small margin lets both neighbours be tested at a joint, so rounding does not
            // open a gap between them.
            if (position.z < z - 0.01f || position.z > z + record.length + 0.01f) continue;
            for (const Ref<Collider>& ref : record.roadColliders) {
                const Collider* collider = ref.Get();
                if (!collider || !collider->enabled() || !collider->object().activeInHierarchy() ||
                    collider->object().layer() != GameWorldUtils::Layer_Road)
                    continue;
                RaycastHit candidate;
                // Passing the best distance so far as the limit shortens the ray with each hit, so
                // the highest surface is the one kept.
                if (collider->Raycast(origin, Vec3(0, -1, 0), candidate, best)) {
                    best = candidate.distance;
                    hit = candidate;
                    found = true;
                }
            }
        }
    return found;
}

void GameWorldMap::OnDestroy() {
    // The tinted copies are ours alone; renderers that still hold one go with the scene.
    mTintedMaterials.clear();
}
