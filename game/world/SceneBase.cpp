/*
 * Gives each scene the same start when its controller is created, and hides art-only lights on
 * request.
 */
#include "game/world/SceneBase.h"

#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/WorldBend.h"
#include "engine/time/Clock.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/world/GameWorldUtils.h"

namespace {

// Goes on below a match too, so nested ones are found. "LightMesh_2" matches, "lightmesh" does
// not.
void HideLightMeshes(Transform& parent) {
    for (size_t i = 0; i < parent.childCount(); ++i) {
        Transform* child = parent.GetChild(i);
        if (std::string_view(child->name()).starts_with("LightMesh")) child->object().SetActive(false);
        HideLightMeshes(*child);
    }
}

}  // namespace

void SceneBase::OnCreate() {
    world().clock().setTimeScale(1.0f);
    ShaderGlobals& globals = world().Service<Graphics>().globals();
    // page() is virtual, so the subclass decides between the bend and zero. The other two axes are
    // written as well, so no earlier value remains.
    globals.SetFloat(WorldBend::sGlobalY, page() == Page::GameScene ? sGameSceneBendY : 0.0f);
    globals.SetFloat(WorldBend::sGlobalX, 0.0f);
    globals.SetFloat(WorldBend::sGlobalZ, 0.0f);
    SampleSound2D::PlayBackground(sMenuMusicKey, 1.0f, 1.0f);
    GameWorldUtils::SetDefaultShadowMap();
}

void SceneBase::HideArtSpotlights() {
    HideLightMeshes(transform());
}
