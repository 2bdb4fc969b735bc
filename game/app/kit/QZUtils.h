#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/app/kit/QZUtilsColor.h"
#include "game/app/kit/QZUtilsGeometry.h"

class Canvas;
class Camera;
class SkinnedMeshRenderer;
class Texture;

/// Object and scene helpers shared by the whole game: making objects from templates
/// by resource path, parenting with a local placement, finding named descendants,
/// the root interface canvas, the safe-area margins and layer masks; with the geometry and
/// colour families it inherits. Static only; returned pointers are valid for the current
/// call. Main thread only.
class QZUtils : public QZUtilsGeometry, public QZUtilsColor {
public:
    QZUtils() = delete;

    // Templates and instances
    /// The template at the path (packs first, then the built-in store); null when none loads.
    static std::shared_ptr<ObjectTemplate> LoadTemplate(std::string_view path);
    /// At the scene root with the template's own placement. Throws std::invalid_argument
    /// naming the path when no template loads there; nothing is made then.
    static SceneObject* Instantiate(std::string_view path);
    /// Under the parent, keeping the template's local placement.
    static SceneObject* Instantiate(std::string_view path, Transform* parent);
    static SceneObject* Instantiate(std::string_view path, Transform* parent, const Vec3& localPosition,
                                    const Quat& localRotation, const Vec3& localScale);
    /// Reparents the child, then sets its local placement; returns the child.
    static SceneObject* AddChild(SceneObject* child, Transform* parent, const Vec3& localPosition,
                                 const Quat& localRotation, const Vec3& localScale);
    /// Local position zero, no rotation, scale one.
    static SceneObject* AddChild(SceneObject* child, Transform* parent);

    // Lookup (exact, case-sensitive names; inactive objects count)
    /// First direct child with the name; the parent itself never matches.
    static SceneObject* FindObjectByName(const SceneObject* parent, std::string_view name);
    /// The direct children first, then each child's whole subtree in child order, so a
    /// deep match under an earlier child beats a shallow one under a later child.
    static SceneObject* FindObjectByNameInAllChildren(const SceneObject* parent, std::string_view name);
    /// That component of the named descendant; null when either is missing.
    template <class T> static T* FindComponent(const SceneObject* object, std::string_view name) {
        SceneObject* found = FindObjectByNameInAllChildren(object, name);
        return found ? found->GetComponent<T>() : nullptr;
    }

    // Screen and layers
    /// The canvas of the active object named "Canvas", looked up afresh on every call
    /// (a scene change brings a new one); null when there is none. The boot scene's splash
    /// also has a "Canvas"; nothing asks for the root canvas while the boot scene is open, and
    /// the game scene's single load removes it.
    static Canvas* RootCanvas();
    /// The screen outside the safe area on each side, as a fraction of its width or height.
    static float safeAreaLeft();
    static float safeAreaTop();
    static float safeAreaRight();
    static float safeAreaBottom();
    /// Mask with the bit of each named layer set. An unknown name is skipped with a warning.
    static uint32_t NameToLayer(std::initializer_list<std::string_view> layerNames);

    // Objects and files (QZUtilsObjects.cpp)
    /// A new empty object with the name, attached to the parent as AddChild does.
    static Transform* CreateTransform(std::string_view name, Transform* parent);
    static SceneObject* CreateObject(std::string_view name, Transform* parent);
    static SceneObject* CreateObject(std::string_view name, Transform* parent, const Vec3& localPosition,
                                     const Quat& localRotation, const Vec3& localScale);
    /// Every object of the hierarchy that has a renderer goes to the named layer; an unknown
    /// name is warned about and changes nothing.
    static void SetAllRenderersLayer(SceneObject* object, std::string_view layerName);
    /// Moves the first skinned renderer under `newSkin` beside it (under its parent), binds its
    /// bones and root bone to the same-named targets, destroys `newSkin` and returns the
    /// renderer. Null, with nothing destroyed, when there is no skinned renderer; a bone
    /// without a same-named target throws std::invalid_argument before anything moves.
    static SkinnedMeshRenderer* Skin2Skeleton(SceneObject* newSkin,
                                              const std::vector<Transform*>& targetBones);
    /// The camera rendered once at width x height (with a depth buffer) into a new texture of
    /// its own; the camera's target is as before afterwards. Null for a size below one pixel.
    static std::shared_ptr<Texture> Snapshoot(Camera& camera, int width, int height);
    /// The text of the file at `path` below the assets' "Streaming" folder; none for a missing
    /// or empty file, and none with a warning for an absolute path or one that climbs out.
    static std::optional<std::string> ReadStreamingAssets(std::string_view path);
};
