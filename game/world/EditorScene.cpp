/*
 * Builds a level's road from a JSON document for viewing, moves the main camera along it, and
 * keeps a length label and a top-down shadow texture in step with it. OnStart has the map root
 * build the road and copies its segment nodes into mMapSegments, the list that the scroll bar, the
 * removal button and the label work from. OnMapChanged does the remeasuring and must run after a
 * change to that list, or the old length and shadow stay. The level comes in through a static
 * member, so it has to be set before OnStart. Controls are looked up by name, and a missing one
 * skips its part.
 */
#include "game/world/EditorScene.h"

#include <algorithm>
#include <fstream>
#include <string>

#include "engine/core/HostStatics.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsService.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/WorldBend.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/app/kit/NodeCache.h"
#include "game/app/kit/UiPointerEvents.h"
#include "game/world/GameWorldMap.h"
#include "game/world/GameWorldUtils.h"

std::optional<nlohmann::json> EditorScene::sLastLevelJsonData;
std::string EditorScene::LastLevelName = "1001";
std::optional<std::filesystem::path> EditorScene::sLevelFolder;

namespace {
// The bool exists so that the registration runs during static initialisation. The reset repeats
// the starting values of the definitions above, so a changed default has to be changed in both
// places.
const bool sResetRegistered = HostStatics::Add([] {
    EditorScene::sLastLevelJsonData.reset();
    EditorScene::LastLevelName = "1001";
    EditorScene::sLevelFolder.reset();
});

constexpr float sRemoveMoveSeconds = 0.3f;
// The shadow texture is this tall; its width follows the road's aspect.
constexpr int sShadowTexels = 1024;
constexpr float sShadowCameraHeight = 500.0f;

Transform* MainCameraTransform(World& world) {
    Camera* main = Camera::Main(world);
    return main ? &main->transform() : nullptr;
}
}  // namespace

void EditorScene::OnCreate() {
    // The viewer shows the road flat and unshaded by default: none of the base's music or
    // default shadow.
    world().clock().setTimeScale(1.0f);
    ShaderGlobals& globals = world().Service<Graphics>().globals();
    globals.SetFloat(WorldBend::sGlobalX, 0.0f);
    globals.SetFloat(WorldBend::sGlobalZ, 0.0f);

    // A control that is not found gets no listener, and the others are still hooked up.
    if (Scrollbar* bar = ccScrollbar())
        bar->onValueChanged.Add(this, &EditorScene::OnMapScrollbarValueChanged);
    if (Button* b = ccButton("removeLast")) b->onClick.Add(this, &EditorScene::OnClickRemoveLastMap);
    if (Button* b = ccButton("open")) b->onClick.Add(this, &EditorScene::OnClickOpen);
    if (Button* b = ccButton("save")) b->onClick.Add(this, &EditorScene::OnClickSave);
    if (Button* b = ccButton("saveAllLevels")) b->onClick.Add(this, &EditorScene::OnClickSaveAllLevels);
    if (UiPointerEvents* events = ccFullscreenEvent())
        events->onPointerUp.Add(this, &EditorScene::OnTouchScreenEnd);
}

void EditorScene::OnStart() {
    // The map root wakes after its controller: the road is built and measured once the whole
    // scene is awake, or its renderers would not count yet.
    GameWorldMap* map = ccMapRoot();
    if (sLastLevelJsonData && map) {
        // The map's own shadow step is switched off, because OnMapChanged below decides the shadow
        // from the nodes that were built.
        map->Serialize(*sLastLevelJsonData, false);
        // Children stand in document order, so the front and back of the list serve as the two
        // ends of the road.
        if (SceneObject* segments = map->mapSegmentsNode())
            for (size_t i = 0; i < segments->transform().childCount(); ++i)
                mMapSegments.emplace_back(&segments->transform().GetChild(i)->object());
    }
    ResetScrollbar();
    Schedule("OnSelectNode", 0.5f, [this] { OnSelectNode(); });
    OnMapChanged(map);
}

void EditorScene::OnDestroy() {
    if (Camera* camera = ccShadowMapCamera()) ReleaseShadowTarget(*camera);
}

// The index must be in range, as nothing checks it here. A segment whose object is gone reads as z
// 0.
float EditorScene::SegmentZ(size_t index) const {
    const SceneObject* segment = mMapSegments[index].Get();
    return segment ? segment->transform().localPosition().z : 0.0f;
}

void EditorScene::ResetScrollbar() {
    Scrollbar* bar = ccScrollbar();
    if (!bar) return;
    if (mMapSegments.size() < 2) {
        bar->object().SetActive(false);
        return;
    }
    bar->object().SetActive(true);
    const float first = SegmentZ(0);
    const float last = SegmentZ(mMapSegments.size() - 1);
    const Transform* eye = MainCameraTransform(world());
    // Inverse of the mapping in OnMapScrollbarValueChanged: with segments from 0 to 400 and the
    // camera at 100, the bar shows 0.25. Equal ends are left out because they would divide by
    // zero.
    if (eye && last != first) bar->setValue((eye->localPosition().z - first) / (last - first));
}

void EditorScene::OnMapScrollbarValueChanged(float value) {
    Transform* eye = MainCameraTransform(world());
    // With no segment left there is no road to move along.
    if (!eye || mMapSegments.empty()) return;
    // A move still running from a segment removal would overwrite the position set below.
    Tweens::KillTarget(*eye);
    const float first = SegmentZ(0);
    const float last = SegmentZ(mMapSegments.size() - 1);
    Vec3 p = eye->localPosition();
    p.z = first + std::clamp(value, 0.0f, 1.0f) * (last - first);
    eye->setLocalPosition(p);
}

void EditorScene::OnClickRemoveLastMap() {
    if (!mMapSegments.empty()) {
        // Destroyed at once, not at the end of the frame, so that OnMapChanged below measures a
        // road without it.
        if (SceneObject* last = mMapSegments.back().Get()) world().DestroyImmediate(last);
        mMapSegments.pop_back();
    }
    if (!mMapSegments.empty())
        if (Transform* eye = MainCameraTransform(world())) {
            // Ends the move of an earlier click, so that quick clicks do not leave two tweens
            // pulling on the camera.
            Tweens::KillTarget(*eye);
            Tweens::LocalMoveZ(*eye, SegmentZ(mMapSegments.size() - 1), sRemoveMoveSeconds)
                .SetEase(Ease::Linear);
        }
    if (Scrollbar* bar = ccScrollbar()) {
        bar->object().SetActive(mMapSegments.size() > 2);
        bar->setValue(1.0f);
    }
    OnMapChanged(ccMapRoot());
}

void EditorScene::OnMapChanged(GameWorldMap* map) {
    if (Text* label = ccMapLength()) {
        int length = 0;
        if (!mMapSegments.empty()) {
            const SceneObject* last = mMapSegments.back().Get();
            // The positions give the distance between the first and last origins, so the last
            // segment's own length is added: origins at 0 and 400 with a last length of 100 give
            // 500.
            length = int(SegmentZ(mMapSegments.size() - 1) - SegmentZ(0) +
                         float(last ? GameWorldUtils::CalcMapSegmentLength(*last) : 0));
        }
        label->setText(std::to_string(length) + " m");
    }

    Camera* camera = ccShadowMapCamera();
    if (!camera) return;
    // The texture's width depends on the road's size, so the old target goes back before a new one
    // is requested, and also when no shadow is needed any more.
    ReleaseShadowTarget(*camera);
    SceneObject* segments = map ? map->mapSegmentsNode() : nullptr;
    if (!segments || !HasShadowMapNode(segments->transform())) {
        camera->setEnabled(false);
        GameWorldUtils::SetShadowMapTexture(nullptr, 0.0f, 0.0f, 0.0f);
        return;
    }
    const Vec3 size = GameWorldUtils::CalcMapSegmentSize(*segments);
    const Transform& segmentsTransform = segments->transform();
    const float firstZ =
        segmentsTransform.childCount() > 0 ? segmentsTransform.GetChild(0)->localPosition().z : 0.0f;
    // Centred over the road: 500 long from z 0 puts the camera at 250, and the orthographic size
    // of 250 then reaches from 0 to 500.
    camera->transform().setPosition({0.0f, sShadowCameraHeight, size.z / 2.0f + firstZ});
    camera->transform().setRotation(Quat::FromEuler(90.0f, 0.0f, 0.0f));
    camera->setOrthographic(true);
    camera->setOrthographicSize(size.z / 2.0f);
    // A road 20 wide and 500 long gives 20 * 1024 / 500, cut to 40 texels. A zero length yields 0
    // here, which the request below raises to 1.
    const int width = size.z > 0.0f ? int(size.x * float(sShadowTexels) / size.z) : 0;
    Graphics& graphics = world().Service<Graphics>();
    mShadowTarget = graphics.GetTemporary(std::max(width, 1), sShadowTexels, TextureFormat::RGBA32, true);
    camera->setTargetTexture(mShadowTarget);
    camera->setEnabled(true);
    GameWorldUtils::SetShadowMapTexture(mShadowTarget, size.x, size.z, firstZ);
}

void EditorScene::ReleaseShadowTarget(Camera& camera) {
    if (mShadowTarget) world().Service<Graphics>().ReleaseTemporary(mShadowTarget);
    mShadowTarget.reset();
    camera.setTargetTexture(nullptr);
}

bool EditorScene::HasShadowMapNode(const Transform& node) {
    for (size_t i = 0; i < node.childCount(); ++i) {
        const Transform* child = node.GetChild(i);
        if (child->object().layer() == GameWorldUtils::Layer_CustomShadowMap || HasShadowMapNode(*child))
            return true;
    }
    return false;
}

bool EditorScene::SaveLevelData2Disk(const nlohmann::json& document, const std::filesystem::path& filePath) {
    namespace fs = std::filesystem;
    // A level file goes where the viewer was told to keep levels, never elsewhere on the disk.
    const fs::path relative = filePath.lexically_normal();
    // Normalising gathers the steps that climb out at the front, so "a/../../b" becomes "../b" and
    // testing the first component is enough to catch it.
    if (filePath.empty() || filePath.is_absolute() || filePath.has_root_name() || relative.empty() ||
        *relative.begin() == "..") {
        Log::Warning("[EditorScene] Level file path outside the level folder: {}", filePath.string());
        return false;
    }
    const fs::path folder =
        sLevelFolder ? *sLevelFolder : world().Service<PrefsService>().dataFolder() / "Levels";
    const fs::path target = folder / relative;
    std::error_code error;
    // The error code keeps this call from throwing. If the folder could not be made, the stream
    // fails to open and the test below reports it.
    fs::create_directories(target.parent_path(), error);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << document.dump(4);
    out.close();
    // Tested after closing, because closing flushes the buffer and a full disk may show up only
    // then.
    if (!out) {
        Log::Warning("[EditorScene] Could not write the level file {}", target.string());
        return false;
    }
    return true;
}

SceneObject* EditorScene::FindNode(Ref<SceneObject>& cache, const char* name) {
    return NodeCache::Resolve(cache, object(), name);
}

template <class T> T* EditorScene::NodeComponent(Ref<T>& cache, Ref<SceneObject>& node, const char* name) {
    return NodeCache::ResolveComponent(cache, node, object(), name);
}

Scrollbar* EditorScene::ccScrollbar() {
    return NodeComponent(mScrollbar, mScrollbarNode, "Scrollbar");
}

Button* EditorScene::ccButton(const char* name) {
    const std::string_view n(name);
    // A name other than the first three uses the last cache, so a new button needs a branch and a
    // cached node of its own.
    Ref<SceneObject>& node = n == "removeLast" ? mRemoveLastNode
                             : n == "save"     ? mSaveNode
                             : n == "open"     ? mOpenNode
                                               : mSaveAllLevelsNode;
    SceneObject* found = FindNode(node, name);
    return found ? found->GetComponent<Button>() : nullptr;
}

UiPointerEvents* EditorScene::ccFullscreenEvent() {
    return NodeComponent(mFullscreenEvent, mFullscreenEventNode, "fullscreenEvent");
}

GameWorldMap* EditorScene::ccMapRoot() {
    return NodeComponent(mMapRoot, mMapRootNode, "MapRoot");
}

Text* EditorScene::ccMapLength() {
    return NodeComponent(mMapLength, mMapLengthNode, "mapLength");
}

Camera* EditorScene::ccShadowMapCamera() {
    return NodeComponent(mShadowCamera, mShadowCameraNode, "ShadowMapCamera");
}
