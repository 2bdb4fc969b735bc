/*
 * Samples a bend texture at the object's z position each frame and writes the result to the global
 * shader values. Append attaches the component and hands the loaded texture to Init; without a
 * texture Update leaves the globals alone.
 */
#include "game/world/CurvedMapController.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAsset.h"
#include "engine/render/WorldBend.h"
#include "engine/resources/Resources.h"

void CurvedMapController::Append(SceneObject* object, std::string_view path, float mapLength) {
    if (!object) return;
    const auto asset = World::Current().Service<Resources>().Load<TextureAsset>(path);
    if (!asset) return;
    object->AddComponent<CurvedMapController>()->Init(asset->texture(), mapLength);
}

void CurvedMapController::Init(std::shared_ptr<Texture> texture, float mapLength) {
    mCurvedMapTex = std::move(texture);
    // Past the map's end the streamed road keeps the bend the map ended on.
    if (mCurvedMapTex) mCurvedMapTex->setWrapMode(TextureWrapMode::Clamp);
    // The floor of 1 keeps a zero or negative length from breaking the division. A length of 400
    // gives 0.0025, so z = 100 samples at 0.25.
    mSampleFactor = 1.0f / std::max(mapLength, 1.0f);
}

void CurvedMapController::Update(float) {
    if (!mCurvedMapTex) return;
    const Color bend = mCurvedMapTex->GetPixelBilinear(0.5f, transform().position().z * mSampleFactor);
    ShaderGlobals& globals = world().Service<Graphics>().globals();
    // Colour channels hold no negatives, so 0.5 means no bend: 0.7 gives 0.2, 0.3 gives -0.2.
    globals.SetFloat(WorldBend::sGlobalX, bend.r - 0.5f);
    globals.SetFloat(WorldBend::sGlobalZ, bend.g - 0.5f);
}
