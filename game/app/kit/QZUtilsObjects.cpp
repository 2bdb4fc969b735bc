/*
 * Creates named objects in the current world, moves renderers to a layer, rebinds a skinned mesh
 * to another skeleton, renders a camera into a texture and reads files from the streaming assets.
 * The helpers keep no state of their own; they work on World::Current(), its services, or the
 * objects passed in. Unusable input mostly ends in an early return of null or an empty optional,
 * while a bone without a match throws.
 */
#include "game/app/kit/QZUtils.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/resources/Resources.h"

Transform* QZUtils::CreateTransform(std::string_view name, Transform* parent) {
    return &CreateObject(name, parent)->transform();
}

SceneObject* QZUtils::CreateObject(std::string_view name, Transform* parent) {
    return AddChild(World::Current().CreateObject(std::string(name)), parent);
}

SceneObject* QZUtils::CreateObject(std::string_view name, Transform* parent, const Vec3& localPosition,
                                   const Quat& localRotation, const Vec3& localScale) {
    return AddChild(World::Current().CreateObject(std::string(name)), parent, localPosition, localRotation,
                    localScale);
}

void QZUtils::SetAllRenderersLayer(SceneObject* object, std::string_view layerName) {
    if (!object) return;
    const int layer = Layers::FromName(layerName);
    // A negative index means the name is unknown; returning here keeps it from reaching setLayer.
    if (layer < 0) {
        Log::Warning("[QZUtils] no layer is named \"{}\"; the renderers keep theirs", layerName);
        return;
    }
    for (Renderer* renderer : object->GetComponentsInChildren<Renderer>(true))
        renderer->object().setLayer(layer);
}

// Moves the first skinned renderer found under `newSkin` next to it, binds it by bone name to
// `targetBones`, then destroys `newSkin`. Returns null, with nothing changed, when there is no
// skin or no such renderer.
SkinnedMeshRenderer* QZUtils::Skin2Skeleton(SceneObject* newSkin,
                                            const std::vector<Transform*>& targetBones) {
    if (!newSkin) return nullptr;
    // Below the new skin only: a renderer on the skin's own object would go with it.
    SkinnedMeshRenderer* skin = nullptr;
    for (size_t i = 0; i < newSkin->transform().childCount() && !skin; ++i)
        skin = newSkin->transform().GetChild(i)->object().GetComponentInChildren<SkinnedMeshRenderer>(true);
    if (!skin) return nullptr;
    std::unordered_map<std::string, Transform*> byName;
    for (Transform* bone : targetBones)
        if (bone) byName.emplace(bone->object().name(), bone);
    auto target = [&](const Ref<Transform>& bone) -> Transform* {
        // An empty bone slot stays empty rather than throwing, so the new list keeps the length
        // and order of the old one.
        if (!bone) return nullptr;
        const auto it = byName.find(bone->object().name());
        if (it == byName.end())
            throw std::invalid_argument("Skin2Skeleton: no target bone is named \"" + bone->object().name() +
                                        "\"");
        return it->second;
    };
    // Every look-up first, so a missing bone leaves the skin as it was.
    std::vector<Ref<Transform>> bones;
    bones.reserve(skin->bones.size());
    for (const Ref<Transform>& bone : skin->bones)
        bones.emplace_back(target(bone));
    Transform* rootBone = target(skin->rootBone);

    // The renderer has to leave `newSkin` before the Destroy below, or it would be destroyed along
    // with it.
    skin->transform().SetParent(newSkin->transform().parent(), false);
    skin->bones = std::move(bones);
    skin->rootBone = rootBone;
    World::Current().Destroy(newSkin);
    return skin;
}

std::shared_ptr<Texture> QZUtils::Snapshoot(Camera& camera, int width, int height) {
    if (width < 1 || height < 1) return nullptr;
    Graphics& graphics = camera.world().Service<Graphics>();
    const std::shared_ptr<RenderTexture> target =
        graphics.GetTemporary(width, height, TextureFormat::RGBA32, true);
    const std::shared_ptr<RenderTexture> ownTarget = camera.targetTexture();
    camera.setTargetTexture(target);
    graphics.RenderCameraOnce(camera);
    // The camera gets its own target back before the temporary one is released, so it is not left
    // drawing into a released texture.
    camera.setTargetTexture(ownTarget);
    auto shot = std::make_shared<Texture>(width, height, TextureFormat::RGBA32, "Snapshoot");
    // The pixels are taken before ReleaseTemporary, since a released target may be reused.
    shot->mutableData() = target->data();
    graphics.ReleaseTemporary(target);
    return shot;
}

std::optional<std::string> QZUtils::ReadStreamingAssets(std::string_view path) {
    const std::filesystem::path relative{std::string(path)};
    // A rooted right-hand side would make the `/` below drop the asset root. The root name is
    // tested separately because on Windows "C:a.txt" has one without being absolute.
    bool climbs = relative.is_absolute() || relative.has_root_name();
    for (const auto& part : relative)
        if (part == "..") climbs = true;
    if (climbs) {
        Log::Warning("[QZUtils] \"{}\" is not a path inside the streaming assets; nothing read", path);
        return std::nullopt;
    }
    const std::filesystem::path file =
        World::Current().Service<Resources>().assetRoot() / "Streaming" / relative;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty file gives the same result as one that can't be opened.
    if (text.empty()) return std::nullopt;
    return text;
}
