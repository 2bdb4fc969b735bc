#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/RectTransform.h"
#include "game/app/kit/NodeCache.h"
#include "game/data/tables/TableEnums.h"
#include "game/race/GameScene.h"

class Boss;
class Camera;
class CustomButton;
class GameSceneHudResources;
class GameWorldMap;
class Image;
class MapElementGem;
class MotorcycleAI;
class MotorcycleHost;
class ObjectTemplate;
class SceneObject;
class Text;
class Transform;
class CanvasGroup;
class Treasure;

/// The race HUD on the root of the "InGameHud" instance: the theme's level strip (or the
/// challenge header) before the race, then the progress bar with a chest per gem, the rank or
/// the bonus text, the boss header, the hint banner and its own pause button. The scene makes one
/// per load while it presents the level and sets `host`, `boss` and `gameWorldMap` once the race
/// runs; every display waits for them.
class GameSceneLevelInfo final : public Component {
public:
    static constexpr float AttackHintAuthoredTextWidth = 605.0f;

    /// Builds the HUD under `parent` and fills its pre-race display. Throws InvalidOperation
    /// "InGameHud prefab is missing." when there is no HUD template.
    static GameSceneLevelInfo* Create(Transform* parent, LevelType type, GameScene::SceneMode sceneMode);

    void OnCreate() override;
    void Update(float dt) override;
    /// Refits the packed layout when the screen or safe area changed, then moves the aim button.
    void LateUpdate(float dt) override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Records the level and mode and fills the pre-race display.
    void SetType(LevelType type, GameScene::SceneMode sceneMode);
    /// From the pre-race display to the race display; there is no way back.
    void Play();
    /// Binds `handler` to the pause button (unbound first, so never twice) or only unbinds it;
    /// false when the HUD has no pause button.
    bool TryBindPause(GameScene* scene, void (GameScene::*handler)(), bool show);
    void Show();
    void Hide();
    bool ShowTips(const std::string& text) { return ShowTips(text, false); }
    /// False when there is no banner or the text is empty; the scene then uses its own.
    bool ShowTips(const std::string& text, bool unscaled);
    void HideTips(bool unscaled);
    bool ShowGunReload(float cd);
    bool ShowTreasureAim(bool show, Treasure* target);
    void ShowAttackAI(MotorcycleAI* ai);
    void ClearAIInfo();

    bool UsesNewHud() const { return usesPackedHud; }
    RectTransform* TreasureAimRect() const { return aimButtonRect.Get(); }
    bool modern() const { return modernHud; }
    bool packed() const { return usesPackedHud; }
    const std::vector<Ref<SceneObject>>& chests() const { return chestIcons; }
    /// The pre-race theme strip, or null; the lobby hides it while its menu shows the level.
    SceneObject* launchNode() { return Node("launchNode"); }

    Ref<GameWorldMap> gameWorldMap;
    Ref<MotorcycleHost> host;
    /// The level's boss, set when the race starts; the boss header's fill reads it.
    Ref<Boss> boss;

private:
    friend class GameSceneLevelInfoTestAccess;

    // Binding (GameSceneLevelInfo.cpp)
    void BindPackedHud();
    void BindModernHud();
    SceneObject* ReplaceNode(const char* name, const ObjectTemplate& replacement);
    void EnsureAIInfoBox();
    // Safe-area layout of the packed HUD (GameSceneLevelInfoLayout.cpp)
    void CachePackedHudLayout(SceneObject* pause);
    void CacheAiInfoAuthoredLayout();
    void RefreshPackedHudLayout();
    void PlacePackedAiInfo(bool compact);
    void SeparateHintFromRank(bool compact);
    /// Moves `banner` down until its top is a gap below `aboveBottomWorldY`; its new lower edge (world y).
    float PlaceBelow(RectTransform& banner, float aboveBottomWorldY);
    void RestoreBannerY(RectTransform& banner, float authoredY);
    void FitAttackHintFont();
    // Combat widgets (GameSceneLevelInfoCombat.cpp)
    void FollowTreasureAim();
    /// A rectangle node below the HUD root, or null.
    RectTransform* NodeRect(const std::string& name);
    // Pre-race (GameSceneLevelInfo.cpp)
    void FillThemeStrip();
    // Race (GameSceneLevelInfoRace.cpp)
    void RefreshRace();
    void BuildChests();
    void RefreshChests();

    /// The named node below the HUD root, inactive ones included; cached, searched again when the
    /// cached one was destroyed. Null when absent.
    SceneObject* Node(const std::string& name);
    // Defined here: the HUD's other source files use it too, and an optimised build inlines
    // away the copy a definition in one of them would leave for the rest.
    template <class T> T* NodeComponent(const std::string& name) {
        return mNodes.FindComponent<T>(object(), name);
    }

    LevelType mLevelType = LevelType::normal;
    GameScene::SceneMode mSceneMode = GameScene::SceneMode::normal;
    std::optional<SequenceHandle> aiInfoSequence;  // none: no display since the last ClearAIInfo
    Ref<MotorcycleAI> displayedAI;
    Vec2 aiInfoHomePosition;
    int32_t mLastRank = -1;
    Ref<Camera> mMainCamera;
    int32_t mLastBossHP = -1;
    bool modernHud = false;
    bool usesPackedHud = false;
    bool chestsBuilt = false;
    std::vector<Ref<MapElementGem>> gems;
    std::vector<Ref<SceneObject>> chestIcons;
    std::shared_ptr<ObjectTemplate> boxPrefab;
    Ref<CustomButton> pauseButton;
    Ref<SceneObject> combatButtons;
    Ref<SceneObject> aimButton;
    Ref<RectTransform> aimButtonRect;
    Vec2 aimHomeAnchored;
    Vec2 aimHomeSize;
    Vec3 aimHomeScale;
    Ref<Transform> aimHomeParent;
    int aimHomeIndex = 0;
    Ref<Treasure> treasureTarget;
    Ref<SceneObject> gunBar;
    Ref<Image> gunBarImage;
    Ref<SceneObject> attackHint;
    Ref<Image> attackHintBg;
    Ref<Text> attackHintText;
    int attackHintFontSize = 0;
    Ref<CanvasGroup> attackHintGroup;
    // The packed layout as authored, and what the last fit saw (canvas units unless noted).
    Ref<RectTransform> packedHudRoot;
    Ref<RectTransform> packedPause;
    Ref<RectTransform> packedHp;
    Ref<RectTransform> packedBarBg;
    Ref<RectTransform> packedBarFill;
    Ref<RectTransform> packedLevelIndex;
    Ref<RectTransform> packedRank;
    Ref<RectTransform> packedUrgentBanner;
    Vec2 packedRankAuthoredPosition;
    Vec2 packedRankAuthoredSize;
    Vec2 packedAiAuthoredPosition;
    float packedAiGapBelowRank = 0.0f;
    float packedAiXOffset = 0.0f;
    bool packedAiAuthored = false;
    float packedAttackHintAuthoredY = 0.0f;
    float packedUrgentBannerAuthoredY = 0.0f;
    Vec2 packedHudLastSize;
    Rect packedHudLastSafeArea;  // screen pixels
    bool packedHudLayoutReady = false;
    bool packedHudCompact = false;
    float packedPauseTop = 0.0f;
    float packedHpTop = 0.0f;
    float packedBarTop = 0.0f;
    float packedFillTop = 0.0f;
    float packedLevelTop = 0.0f;
    float packedBarWidth = 0.0f;
    float packedBarCenterX = 0.0f;
    float packedLevelLeftInset = 0.0f;
    float packedFillLeftInset = 0.0f;
    float packedFillRightInset = 0.0f;
    int followAimLogs = 0;

    std::shared_ptr<GameSceneHudResources> mResources;
    NodeCache mNodes;
};
