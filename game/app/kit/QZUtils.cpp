#include "game/app/kit/QZUtils.h"

#include <stdexcept>
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

std::shared_ptr<ObjectTemplate> QZUtils::LoadTemplate(std::string_view path) {
    // The store asks its pack layer before its own files, so theme packs come first.
    return Templates::Load(path);
}

namespace {
SceneObject* Make(std::string_view path, Transform* parent) {
    const auto objectTemplate = QZUtils::LoadTemplate(path);
    // Callers only pass shipped paths; a missing one is a bug, so it must not pass silently.
    if (!objectTemplate)
        throw std::invalid_argument("no object template to instantiate at \"" + std::string(path) + "\"");
    return Templates::Instantiate(*objectTemplate, parent);
}
}  // namespace

SceneObject* QZUtils::Instantiate(std::string_view path) {
    return Make(path, nullptr);
}

SceneObject* QZUtils::Instantiate(std::string_view path, Transform* parent) {
    return Make(path, parent);
}

SceneObject* QZUtils::Instantiate(std::string_view path, Transform* parent, const Vec3& localPosition,
                                  const Quat& localRotation, const Vec3& localScale) {
    return AddChild(Instantiate(path), parent, localPosition, localRotation, localScale);
}

SceneObject* QZUtils::AddChild(SceneObject* child, Transform* parent, const Vec3& localPosition,
                               const Quat& localRotation, const Vec3& localScale) {
    Transform& t = child->transform();
    // The local values are all overwritten next, so the world pose need not be kept.
    t.SetParent(parent, false);
    t.setLocalPosition(localPosition);
    t.setLocalRotation(localRotation);
    t.setLocalScale(localScale);
    return child;
}

SceneObject* QZUtils::AddChild(SceneObject* child, Transform* parent) {
    return AddChild(child, parent, Vec3(), Quat::Identity(), Vec3::One());
}

SceneObject* QZUtils::FindObjectByName(const SceneObject* parent, std::string_view name) {
    if (!parent) return nullptr;
    const Transform& t = parent->transform();
    for (size_t i = 0; i < t.childCount(); ++i) {
        Transform* child = t.GetChild(i);
        if (child->object().name() == name) return &child->object();
    }
    return nullptr;
}

SceneObject* QZUtils::FindObjectByNameInAllChildren(const SceneObject* parent, std::string_view name) {
    if (!parent) return nullptr;
    // The transform's descendant search has exactly this order: direct children, then
    // each child's subtree whole, in child order.
    Transform* found = parent->transform().FindDescendant(name, true);
    return found ? &found->object() : nullptr;
}

Canvas* QZUtils::RootCanvas() {
    SceneObject* host = World::Current().Find("Canvas");
    return host ? host->GetComponent<Canvas>() : nullptr;
}

namespace {
Screen& CurrentScreen() {
    return World::Current().Service<Screen>();
}
}  // namespace

// The safe rectangle is measured from the screen's bottom-left corner, in pixels.
float QZUtils::safeAreaLeft() {
    const Screen& s = CurrentScreen();
    return s.safeArea().x / float(s.width());
}

float QZUtils::safeAreaTop() {
    const Screen& s = CurrentScreen();
    const Rect safe = s.safeArea();
    return 1.0f - (safe.y + safe.height) / float(s.height());
}

float QZUtils::safeAreaRight() {
    const Screen& s = CurrentScreen();
    const Rect safe = s.safeArea();
    return 1.0f - (safe.x + safe.width) / float(s.width());
}

float QZUtils::safeAreaBottom() {
    const Screen& s = CurrentScreen();
    return s.safeArea().y / float(s.height());
}

uint32_t QZUtils::NameToLayer(std::initializer_list<std::string_view> layerNames) {
    uint32_t mask = 0;
    for (std::string_view name : layerNames) {
        const int layer = Layers::FromName(name);
        if (layer < 0) {
            // Shifting by the -1 of an unknown name would quietly add layer 31 to the mask.
            Log::Warning("[QZUtils] no layer is named \"{}\"; left out of the mask", name);
            continue;
        }
        mask |= 1u << (layer & 31);
    }
    return mask;
}
