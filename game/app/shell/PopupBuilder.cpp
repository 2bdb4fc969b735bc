/*
 * Builds a popup's objects in two steps: ResolveHolder turns a holder asset into a layout
 * template, and BuildHost instantiates that template under a new stretched host. Both throw with
 * the caller's message, so a popup fails with the same text whichever step went wrong.
 */
#include "game/app/shell/PopupBuilder.h"

#include "engine/core/InvalidOperation.h"
#include "engine/core/World.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RectTransform.h"

std::shared_ptr<ObjectTemplate> PopupBuilder::ResolveHolder(std::string_view holderName,
                                                            const std::string& missingMessage) {
    Resources& resources = World::Current().Service<Resources>();
    std::shared_ptr<ObjectTemplate> layout;
    if (const auto holder = resources.Load<DataAsset>("UI/" + std::string(holderName))) {
        const auto& data = holder->data();
        // Data that is no object, or has no string under "prefab", leaves `layout` null and ends
        // in the same throw as a missing asset.
        if (data.is_object()) {
            const auto prefab = data.find("prefab");
            if (prefab != data.end() && prefab->is_string())
                layout = resources.Load<ObjectTemplate>(prefab->get<std::string>());
        }
    }
    if (!layout) throw InvalidOperation(missingMessage);
    return layout;
}

SceneObject* PopupBuilder::BuildHost(const ObjectTemplate& layout, Transform* parent,
                                     std::string_view layoutName, const std::string& missingMessage) {
    World& world = World::Current();
    SceneObject* host = world.CreateObject(std::string(layoutName) + "Host");
    RectTransform& rect = host->UseTransform<RectTransform>();
    rect.SetParent(parent, false);
    rect.Stretch();
    SceneObject* instance = Templates::Instantiate(layout, &rect);
    if (!instance) {
        world.DestroyImmediate(host);
        throw InvalidOperation(missingMessage);
    }
    // PopupView starts its missing-node errors with this object's name, so they read as layout
    // name and path.
    instance->setName(std::string(layoutName));
    return host;
}
