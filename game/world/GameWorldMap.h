#pragma once
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/time/Routine.h"
#include "game/world/MapSegmentObject.h"

class AITemplate;
class Material;
class MapElement;
class MapElementGem;
class Motorcycle;
class MotorcycleHost;
class SceneObject;
class WeaponTemplate;

/// The race's road and everything on it, on the race scene's "MapRoot" (keep it at the
/// origin: level positions are local to it). It reads a level map file into road segments
/// and placed elements, builds the opening while the loading screen holds and the rest in
/// slices, keeps the riders' register, activates and retires elements as the player passes,
/// ranks the riders, reports progress and the finish, and keeps the road built ahead of the
/// player past the authored stretch. Build failures throw to the caller with a message
/// starting "[GameWorldMap]" that names the level, the entry and the key.
class GameWorldMap : public Component {
public:
    // Scene settings (metres unless noted).
    float ActivateRange = 50.0f;          // elements activate this far ahead of the host
    float DestroyRange = 25.0f;           // and retire this far behind it
    int32_t aiGenerateWidthSegments = 7;  // rival start lanes
    float aiGenerateWidth = 8.0f;         // width the lanes cover
    float aiGenerateGridHeight = 4.0f;    // distance between rival rows
    float aiGenerateOffsetZ = 4.0f;       // z of the first rival row
    float cycleMapViewDistance = 100.0f;  // least road kept built ahead of the host

    /// The host passed the race length; raised every playing frame until the match stops.
    Event<> onGameCompleted;
    /// (victim, aggressor, combo): a rival was hit, passed on from its own event.
    Event<Motorcycle*, Motorcycle*, int32_t> onAIBeAttacked;

    static constexpr float sNoFinish = std::numeric_limits<float>::max();
    static constexpr float sSliceSeconds = 0.008f;  // real time per BuildRemaining frame
    static constexpr int sSliceItems = 4;

    /// The forked-road piece id of a segment path: the two digits ending a path under
    /// "Entities/Map/Segments/theme30/map"; 0 for any other path.
    static int32_t Theme30PieceId(std::string_view path);

    // Building
    /// Reads the level at the resource path and spawns the segments below `nearDistance`
    /// (the first always) and every element. Throws on a bad level (see the class note).
    void BuildOpening(std::string_view levelPath, float nearDistance);
    /// Spawns what is left, at most four items and 8 ms of real time per frame, then sets
    /// elementsReady. An error stops it (and the routine awaiting it) and is logged.
    Routine BuildRemaining();
    /// Builds the whole document at once.
    void Serialize(const nlohmann::json& document, bool applyShadow);
    void Serialize(std::string_view levelPath, bool applyShadow);
    /// A segment or element is unspawned, or the shadow step has not run.
    bool HasRemainingContent() const;
    /// The built map in the file format.
    nlohmann::ordered_json ToJson() const;

    SceneObject* mapSegmentsNode();
    SceneObject* mapElementsNode();
    bool elementsReady() const { return mElementsReady; }
    bool hasTheme30Road() const { return mHasTheme30Road; }
    bool followTravelHeading() const { return mFollowTravelHeading; }
    float mapLength() const { return mMapLength; }  // end z of the authored road
    float length() const { return mLength; }        // race length: nearest finish z + 1
    float gameProgress() const { return mGameProgress; }
    bool isPlaying() const { return mIsPlaying; }
    const std::vector<MapSegmentObject>& mapSegmentBuffer() const { return mMapSegmentBuffer; }
    const std::vector<MapSegmentObject>& roadExtensions() const { return mRoadExtensions; }
    /// Spawned elements in file order; empty slots for the ones not spawned yet.
    const std::vector<Ref<MapElement>>& mapElements() const { return mMapElements; }
    int32_t mapElementIndex() const { return mMapElementIndex; }
    size_t pendingTheme30Binds() const { return mPendingTheme30Binds.size(); }
    float cycleMapFillLength() const { return mCycleMapFillLength; }

    // Forked-road queries over the spawned segments (world positions).
    /// The piece under the position: its id, the z inside it and its origin x; false and
    /// zeros when none.
    bool TryGetTheme30Road(const Vec3& position, int32_t& pieceId, float& localZ, float& originX) const;
    /// The nearest road-collider hit straight below the position.
    bool TryGetTheme30Surface(const Vec3& position, RaycastHit& hit) const;

    // Riders
    void AddPlayer(Motorcycle* rider);
    void RemovePlayer(Motorcycle* rider);
    /// Destroys every rival at once and forgets every rider.
    void ClearPlayers();
    const std::vector<Ref<Motorcycle>>& players() const { return mPlayers; }
    /// Spawns the level's rivals on free start lanes. Plans, when given, hold one entry per
    /// rival; another count throws std::invalid_argument.
    void InitPlayers(const std::vector<std::shared_ptr<AITemplate>>& templates,
                     const std::vector<std::string>* skinPlan = nullptr,
                     const std::vector<std::shared_ptr<WeaponTemplate>>* weaponPlan = nullptr);
    /// Largest world z first; equal z keeps the register's order.
    void SortPlayerRank();
    void Play();
    void Stop();
    /// The match plays exactly while not frozen.
    void FreezeMatch(bool freeze);
    /// Every spawned gem that still exists, in file order.
    void CollectGems(std::vector<Ref<MapElementGem>>& gems) const;

    // Road beyond the authored map
    /// Appended segments repeat the authored ones in file order from now on.
    void UseBossRoadCycle();
    /// Switches to finish fillers and fills the road ahead at once.
    void ExtendRoadForFinish();
    /// How far ahead the road is kept while racing, and after the finish (metres).
    float RoadKeepAheadDistance() const;
    float FinishKeepAheadDistance() const;

    void LateUpdate(float dt) override;
    void OnDestroy() override;

private:
    friend class GameWorldMapTestAccess;

    // Building (GameWorldMap.cpp)
    /// Keeps the document: pass it moved when the caller is done with it.
    void Prepare(nlohmann::json document, bool applyShadow, std::string levelPath);
    void SerializeDocument(nlohmann::json document, bool applyShadow);
    void SpawnSegment(size_t index);
    void SpawnElement(size_t index);
    void SpawnNextItem();
    void ApplyShadow();
    void RetryPendingBinds();
    void ApplySegmentPresentation(SceneObject& segment, const std::string& path);
    void TintSegment(SceneObject& segment);
    void FillRecord(MapSegmentObject& record, SceneObject& node, const std::string& path, float length) const;
    SceneObject* InstantiateFor(const std::string& path, SceneObject* parent, std::string_view array,
                                size_t index);
    static nlohmann::json LoadDocument(std::string_view levelPath);

    // Frame loop (GameWorldMapPlayers.cpp)
    void RetireOne(float z);
    void ActivateOne(float z);

    // Road streaming (GameWorldMapRoad.cpp)
    void RoadStep(float z, bool playing);
    void SpawnAuthoredUpTo(float targetZ, int budget);
    /// Appends until the budget is spent or the fill z reaches z + keep.
    void AppendSegments(float z, int budget, float keep, bool finishFillers);
    bool AppendOne(bool finishFillers);
    void KeepFinishRoadAhead(float z, int budget);
    const MapSegmentObject* RoadCopySource();
    const MapSegmentObject* NextInOrder();
    const MapSegmentObject* NextRandom();
    const MapSegmentObject* FinishFillerSource();
    const MapSegmentObject* LastAuthoredSegment() const;
    void BuildRandomOrder();
    void BuildFinishFillers();

    Ref<SceneObject> mMapSegmentsNode, mMapElementsNode;
    std::string mLevelPath;
    float mMapLength = 0.0f;
    float mGameProgress = 0.0f;
    bool mFollowTravelHeading = false;  // the chase camera's heading mode stays off
    bool mHasTheme30Road = false;
    float mLength = sNoFinish;
    bool mIsPlaying = false;
    int32_t mMapElementLength = 0;
    int32_t mMapElementIndex = 0;
    std::vector<Ref<MapElement>> mMapElements;
    std::vector<Ref<MapElement>> mActivateds;
    std::vector<Ref<Motorcycle>> mPlayers;
    Ref<MotorcycleHost> mHost;
    Ref<Transform> mHostTrans;
    std::vector<MapSegmentObject> mMapSegmentBuffer;
    std::vector<int32_t> mSegmentPosZ;  // "posZ" of each authored record
    std::vector<MapSegmentObject> mRoadExtensions;
    float mCycleMapFillLength = 0.0f;
    bool mBossRoadCycle = false;
    int32_t mBossCycleIndex = 0;
    std::vector<int32_t> mRandomRoadOrder;
    int32_t mRandomRoadCursor = 0;
    std::string mLastRandomRoadPath;
    bool mFinishStreaming = false;
    std::vector<MapSegmentObject> mFinishFillers;  // at most 3
    int32_t mFinishFillerCursor = 0;
    std::string mLastFinishFillerPath;
    bool mElementsReady = false;
    nlohmann::json mJsonRoot;
    bool mNeedShadowMap = false;
    bool mHasTheme22Road = false;
    bool mShadowApplied = false;
    int32_t mSpawnedSegments = 0;
    int32_t mSpawnedElements = 0;
    std::vector<Ref<MapElement>> mPendingTheme30Binds;
    bool mHasSegmentTint = false;
    Color mSegmentTint = Color(1, 1, 1, 1);
    std::map<std::shared_ptr<Material>, std::shared_ptr<Material>> mTintedMaterials;  // source -> tinted copy
};
