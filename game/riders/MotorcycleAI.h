#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/riders/Motorcycle.h"

class AITemplate;
class Material;
class MotorcycleHost;
class MotorcycleTemplate;
class Transform;
class WeaponTemplate;

/// A rival rider: the driving model steered by a small lane-keeping controller. It keeps its
/// lane and swerves around what lies ahead, holds its speed in a band around the player's,
/// strikes back once hit (or from the start, by its roll), and carries a rank badge, an emoji
/// after an exchange of blows and the revenge mark over its rider.
class MotorcycleAI : public Motorcycle {
public:
    static constexpr float RankClearance = 0.35f;  // metres above the rider's top
    static constexpr float RankMinHeight = 1.4f;   // badge height bounds, local metres
    static constexpr float RankMaxHeight = 3.2f;
    static constexpr float sNoHit = 99999.0f;       // a probe's distance when it hits nothing
    static constexpr float sProbeHeight = 10.25f;   // probe box centre, world y
    static constexpr float sLeaveAtOnceGap = 5.0f;  // metres the host leads by
    static constexpr float sLeaveDelay = 5.0f;      // seconds of game time
    static constexpr float sWreckLife = 8.0f;       // seconds of game time
    static constexpr int sUniqueModelRows = 10;
    static constexpr const char* sBadgeTextKey = "@23005";
    static constexpr const char* sEmojiPath = "Entities/Information/emoji";
    static constexpr const char* sRevengedPath = "Entities/Information/revenged";
    static inline const std::array<std::string_view, 10> EarlyKeys{"1001", "1002", "1003", "1004", "1005",
                                                                   "1006", "1013", "1008", "1009", "1010"};
    static inline const std::array<std::string_view, 18> VisualKeys{
        "1001", "1002", "1003", "1004", "1005", "1006", "1013", "1008", "1009",
        "1010", "1011", "1012", "1017", "1020", "1021", "1024", "1025", "1027"};

    /// The player's vehicle; set by the map's registration, none while there is no host.
    Ref<MotorcycleHost> host;
    /// The rival's row; the HUD names the rival from it.
    std::shared_ptr<AITemplate> aiTemplate;

    /// Builds a rival of the row at the world position and registers it with the map. An empty
    /// skin path takes a ready skin from the catalog; without a weapon a ready one of the row's
    /// pool is chosen. Without a row it is a stand-in body with no driving model (the map's own
    /// tests). Throws what the build throws (no ready weapon or skin, no motorcycle rows); nothing
    /// is left behind then.
    static MotorcycleAI* Create(GameWorldMap* map, const std::shared_ptr<AITemplate>& row,
                                const Vec3& worldPosition, const std::string& skinPath,
                                const std::shared_ptr<WeaponTemplate>& weapon);
    /// Forgets which models rivals have used, so the rivals of a new level get distinct ones.
    static void BeginUniqueSpawn();
    /// The motorcycle row for a rival: a look copy of a random entry of the row's list; without
    /// one, the first unused model of the first ten catalog rows from a random start (the shared
    /// row). Throws InvalidOperation naming the rival's key when the catalog has no row.
    static std::shared_ptr<MotorcycleTemplate> ResolveMotorcycle(const std::shared_ptr<AITemplate>& row);
    /// A private copy of the row that takes the look of an unused motorcycle and the legacy rider.
    static std::shared_ptr<MotorcycleTemplate> UseNewBody(const std::shared_ptr<MotorcycleTemplate>& source);
    /// The released motorcycle key whose look stands in for a motorcycle row key.
    static std::string NewKey(std::string_view key);
    /// The preferred row when its model is unused, else the first unused of VisualKeys from a
    /// random start, else the preferred row (possibly none).
    static std::shared_ptr<MotorcycleTemplate> TakeUniqueVisual(std::string_view preferredKey);

    void Init(GameWorldMap* map) override;
    void LateUpdate(float dt) override;
    void Play() override;
    /// Leaves the race: at once when the host is more than 5 m ahead, else after 5 s.
    void Stop() override;
    void ShowEmoji(bool happy) override;
    void MarkRevenged() override;
    void UnmarkRevenged() override;
    void OnRankChanged() override;
    void BeAttacked(Motorcycle* aggressor, const Vec3& hitPoint, int32_t combo) override;
    using Motorcycle::BeAttacked;

    /// Equips the weapon (or a ready one of the row's pool), the hat, the skin, and rolls for
    /// retaliation.
    void InitAI(const std::shared_ptr<AITemplate>& row, const std::string& skinPath,
                const std::shared_ptr<WeaponTemplate>& weapon);
    /// Lifts the badge above the highest drawn part of the rival; pending while nothing is tall.
    void PlaceRankAboveRider();

    // Probes: a fresh box cast each call; sNoHit when nothing is there.
    float forwardHitDistance();
    float leftHitDistance();
    float rightHitDistance();

    /// The speed factor on the player's top speed for a lead `dz` (m) and a sideways gap (m).
    float PaceFactor(float dz, float lateral, float playerZ) const;

    const std::string& skinPath() const { return mSkinPath; }
    float waitingDistance() const { return mWaitingDistance; }  // metres
    float maxPursuitPos() const { return mMaxPursuitPos; }
    bool canBeatback() const { return mCanBeatback; }
    bool canAttack() const { return mCanAttack; }
    int beAttackTimes() const { return mBeAttackTimes; }
    LiteFSM* controller() const { return mAIControllerFSM.get(); }
    bool isTurnLeft() const { return mIsTurnLeft; }
    MeshRenderer* rankRenderer() const { return mRankMeshRender.Get(); }
    const std::shared_ptr<Material>& rankMaterial() const { return mRankMaterial; }
    bool rankHeightPending() const { return mRankHeightPending; }
    Transform* emoji() const;
    const std::shared_ptr<Material>& emojiMaterial() const { return mEmojiMaterial; }
    SceneObject* revengeMark() const { return mRevengeObject.Get(); }
    SkinnedMeshRenderer* bodyRenderer() const { return mBodyMeshRenderer.Get(); }

private:
    friend class MotorcycleAITestAccess;

    enum class Side { Forward, Left, Right };
    float Probe(Side side);
    void BuildController();
    void OnRunning(LiteFSMState& state);
    void OnTurning(LiteFSMState& state);
    void OnAligning(LiteFSMState& state);
    void SetBodyTint(const Color& tint);
    void HideRank();

    uint32_t mBoxCastForwardLayerMask = 0;
    uint32_t mBoxCastHorizontalLayerMask = 0;
    Vec3 mBoxCastSize{0.5f, 10.0f, 0.8f};
    bool mCanBeatback = false;
    int mBeAttackTimes = 0;
    float mMaxPursuitPos = 0.0f;
    float mBoxCastDistance = 0.0f;
    float mPursuitDistance = 0.0f;
    float mPursuitWidth = 0.0f;
    float mSpeedScale = 1.0f;
    float mIdlingScale = 1.0f;
    float mSprintScale = 1.0f;
    float mWaitingDistance = 0.0f;
    Ref<MeshRenderer> mRankMeshRender;
    std::shared_ptr<Material> mRankMaterial;
    bool mRankHeightPending = false;
    bool mRankHeightPlayed = false;
    Ref<SceneObject> mEmojiTransform;
    std::shared_ptr<Material> mEmojiMaterial;
    Ref<SceneObject> mRevengeObject;
    Ref<SkinnedMeshRenderer> mBodyMeshRenderer;
    std::unique_ptr<LiteFSM> mAIControllerFSM;
    bool mIsTurnLeft = false;
    std::string mSkinPath;

    static inline std::set<std::string> sUsedPrefabs;  // models rivals took since BeginUniqueSpawn
    static const bool sResetRegistered;                // forgotten with every host
};
