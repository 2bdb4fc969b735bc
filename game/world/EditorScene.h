#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "game/world/SceneBase.h"

class Button;
class Camera;
class GameWorldMap;
class RenderTexture;
class Scrollbar;
class Text;
class Transform;
class UiPointerEvents;
struct PointerEventData;

/// The developer's level viewer: a level's road on the map root, a scroll bar moving the main
/// camera along it, a button taking off the last segment, the road's length, and a top-down
/// ground shadow rendered when the road carries nodes on the shadow-capture layer. Nothing in
/// the game opens it; whoever does sets the level to show first.
class EditorScene final : public SceneBase {
public:
    /// The level to show, in the level map file format; none shows an empty map.
    static std::optional<nlohmann::json> sLastLevelJsonData;
    static std::string LastLevelName;
    /// Where SaveLevelData2Disk may write; none means the "Levels" folder of the data folder.
    static std::optional<std::filesystem::path> sLevelFolder;

    Page page() const override { return Page::EditorScene; }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void OnMapChanged(GameWorldMap* map);
    /// Whether a node below `node` (not `node` itself), inactive ones included, is on the
    /// shadow-capture layer.
    static bool HasShadowMapNode(const Transform& node);
    void ResetScrollbar();
    void OnMapScrollbarValueChanged(float value);
    void OnClickRemoveLastMap();
    /// Writes the document as indented JSON to `filePath` below the level folder, replacing it.
    /// A path that is absolute or climbs out of the folder writes nothing and answers false.
    bool SaveLevelData2Disk(const nlohmann::json& document, const std::filesystem::path& filePath);

    // Kept for the layout's buttons; a level is neither opened nor saved from the viewer.
    void OnClickSave() {}
    void OnClickOpen() {}
    void OnClickSaveAllLevels() {}
    void SaveShadowMap2JsonIfNeed(const nlohmann::json&, GameWorldMap*, const std::string&) {}
    void OnSelectNode() {}
    void OnTouchScreenEnd(const PointerEventData&) {}

    const std::vector<Ref<SceneObject>>& mapSegments() const { return mMapSegments; }

    // The named nodes the viewer reads, found below its object on first use.
    Scrollbar* ccScrollbar();
    Button* ccButton(const char* name);
    UiPointerEvents* ccFullscreenEvent();
    GameWorldMap* ccMapRoot();
    Text* ccMapLength();
    Camera* ccShadowMapCamera();

private:
    SceneObject* FindNode(Ref<SceneObject>& cache, const char* name);
    template <class T> T* NodeComponent(Ref<T>& cache, Ref<SceneObject>& node, const char* name);
    void ReleaseShadowTarget(Camera& camera);
    float SegmentZ(size_t index) const;

    std::vector<Ref<SceneObject>> mMapSegments;
    std::shared_ptr<RenderTexture> mShadowTarget;

    Ref<SceneObject> mScrollbarNode, mFullscreenEventNode, mMapRootNode, mMapLengthNode, mShadowCameraNode;
    Ref<SceneObject> mRemoveLastNode, mSaveNode, mOpenNode, mSaveAllLevelsNode;
    Ref<Scrollbar> mScrollbar;
    Ref<UiPointerEvents> mFullscreenEvent;
    Ref<GameWorldMap> mMapRoot;
    Ref<Text> mMapLength;
    Ref<Camera> mShadowCamera;
};
