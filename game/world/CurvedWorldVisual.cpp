/*
 * Swaps materials for shared curved copies and works out on the CPU where a bent point is drawn.
 * Apply walks the renderers and asks CurvedVersion for each material, which returns the source
 * itself, a cached copy or a new one. ToCurvedWorld reads the bend from the shader globals, so it
 * follows the values set there.
 */
#include "game/world/CurvedWorldVisual.h"

#include <string_view>
#include <vector>

#include "engine/core/HostStatics.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/WorldBend.h"

namespace {

// Trails draw camera-facing ribbons in world space already; bending them twice tears them.
bool IsUnderTrail(const Transform* t) {
    // Starts at the renderer's own node, and the name must match exactly.
    for (; t; t = t->parent())
        if (t->object().name() == "trail") return true;
    return false;
}

}  // namespace

// The reset swaps in an empty State, so shaders and the copies made with them are dropped
// together.
const bool CurvedWorldVisual::sResetRegistered = HostStatics::Add([] { Statics() = State{}; });

CurvedWorldVisual::State& CurvedWorldVisual::Statics() {
    (void)sResetRegistered;
    // Built on the first call, so it is ready whatever order static initialisers run in.
    static State state;
    return state;
}

void CurvedWorldVisual::Apply(SceneObject* object) {
    if (!object) return;
    State& state = Statics();
    Graphics& graphics = World::Current().Service<Graphics>();
    // A failed lookup stays null and is tried again at the next Apply.
    if (!state.sCurved) state.sCurved = graphics.FindShader("Custom/Curved Diffuse");
    if (!state.sBump) state.sBump = graphics.FindShader("Custom/Curved Bump");
    if (!state.sCurved) return;

    for (Renderer* renderer : object->GetComponentsInChildren<Renderer>(true)) {
        if (IsUnderTrail(&renderer->transform())) continue;
        std::vector<std::shared_ptr<Material>> materials = renderer->sharedMaterials();
        bool changed = false;
        for (std::shared_ptr<Material>& material : materials) {
            // The same pointer comes back when a material is to stay, so comparing pointers is
            // enough to spot a change.
            std::shared_ptr<Material> curved = CurvedVersion(material, state);
            if (curved != material) {
                material = std::move(curved);
                changed = true;
            }
        }
        // Untouched renderers keep their list (and any own material copies in it).
        if (changed) renderer->setSharedMaterials(std::move(materials));
    }
}

std::shared_ptr<Material> CurvedWorldVisual::CurvedVersion(const std::shared_ptr<Material>& source,
                                                           State& state) {
    // Copies carry a curved shader themselves, so a second Apply on the same object changes
    // nothing.
    if (!source || IsCurved(source->shader().get()) || std::string_view(source->name()).starts_with("WT_"))
        return source;
    // A cached copy counts only if it uses the current shader; otherwise a new one is made and
    // insert_or_assign below replaces the old entry, which a plain insert would keep.
    if (const auto it = state.sCache.find(source);
        it != state.sCache.end() && it->second->shader() == state.sCurved)
        return it->second;

    auto curved = std::make_shared<Material>(state.sCurved, source->name() + "_curved");
    if (curved->HasProperty("_MainTex")) {
        // A source without "_MainTex" gives its "_BaseMap" instead; scale and offset are copied
        // only from "_MainTex".
        curved->SetTexture("_MainTex", source->HasProperty("_MainTex") ? source->GetTexture("_MainTex")
                                                                       : source->GetTexture("_BaseMap"));
        if (source->HasProperty("_MainTex")) {
            curved->SetTextureScale("_MainTex", source->GetTextureScale("_MainTex"));
            curved->SetTextureOffset("_MainTex", source->GetTextureOffset("_MainTex"));
        }
    }
    if (curved->HasProperty("_Color") && source->HasProperty("_Color"))
        curved->SetColor("_Color", source->GetColor("_Color"));
    if (curved->HasProperty("_SMFactor")) curved->SetFloat("_SMFactor", 1.0f);
    state.sCache.insert_or_assign(source, curved);
    return curved;
}

Vec3 CurvedWorldVisual::ToCurvedWorld(Vec3 worldPoint, Vec3 cameraPosition) {
    const ShaderGlobals& globals = World::Current().Service<Graphics>().globals();
    return WorldBend::Apply(worldPoint, cameraPosition, WorldBend::Current(globals));
}

bool CurvedWorldVisual::IsCurved(const Shader* shader) {
    return shader && std::string_view(shader->name()).starts_with("Custom/Curved");
}
