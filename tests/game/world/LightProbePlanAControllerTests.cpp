/*
 * Checks how the controller writes the ambient light into the render settings of a world. Adding
 * it to an active object applies its defaults at once; later changes are made through setters
 * followed by Apply. `settings` is a reference to the live values, so each check sees the latest
 * write, and earlier values are copied where a comparison needs them.
 */
#include "game/world/LightProbePlanAController.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"

namespace {

// Compares each channel with a small tolerance, since scaled colours are float products. Alpha is
// checked too, because the controller sets it by a rule of its own.
void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

}  // namespace

TEST(LightProbePlanAController, SetsTheAmbientLightByModeAtCreation) {
    World world;
    RenderSettings& settings = world.Service<Graphics>().settings();
    SceneObject* lighting = world.CreateObject("Lighting");
    lighting->AddComponent<LightProbePlanAController>();  // defaults: trilight, intensity 1
    EXPECT_EQ(settings.ambientMode, AmbientMode::Trilight);
    ExpectColor(settings.ambientSkyColor, Color(1.0f, 1.0f, 1.0f, 1.0f));
    ExpectColor(settings.ambientEquatorColor, Color(1.0f, 0.80152136f, 0.7205882f, 1.0f));
    ExpectColor(settings.ambientGroundColor, Color(0.44485295f, 0.47033468f, 0.5f, 1.0f));

    auto* controller = lighting->GetComponent<LightProbePlanAController>();
    // The alphas of 0.1 and 0.3 must not reach the settings. With intensity 2 the equator colour
    // (0.5, 0.5, 0.25) becomes (1, 1, 0.5).
    controller->setColors(Color(0.2f, 0.4f, 0.6f, 0.1f), Color(0.5f, 0.5f, 0.25f, 0.3f), Color(1, 1, 1, 1));
    controller->setAmbientIntensity(2.0f);
    controller->setAmbientMode(LightProbePlanAController::sFlatMode);
    controller->Apply();
    EXPECT_EQ(settings.ambientMode, AmbientMode::Flat);
    // The equator colour, scaled, alpha 1.
    ExpectColor(settings.ambientLight, Color(1.0f, 1.0f, 0.5f, 1.0f));
    EXPECT_FLOAT_EQ(settings.ambientIntensity, 2.0f);

    // A mode our renderer lacks sets only the intensity.
    const Color flat = settings.ambientLight;
    // Mode 0 leaves mode and colour as the last Apply set them, so Flat and the old colour remain
    // while the intensity drops to 0.5.
    controller->setAmbientMode(0);
    controller->setAmbientIntensity(0.5f);
    controller->Apply();
    EXPECT_EQ(settings.ambientMode, AmbientMode::Flat);
    ExpectColor(settings.ambientLight, flat);
    EXPECT_FLOAT_EQ(settings.ambientIntensity, 0.5f);
    // The colour channels are multiplied by the intensity of 0.5, and alpha becomes 1 whatever
    // came in.
    ExpectColor(controller->ScaleAmbientColor(Color(0.4f, 0.8f, 1.0f, 0.2f)), Color(0.2f, 0.4f, 0.5f, 1.0f));
}

TEST(LightProbePlanAController, DisabledChangesNothingEvenWhenAppliedByHand) {
    World world;
    RenderSettings& settings = world.Service<Graphics>().settings();
    // A copy, not a reference, so it keeps the values from before the controller existed.
    const RenderSettings before = settings;
    SceneObject* lighting = world.CreateObject("Lighting");
    lighting->SetActive(false);  // so the fields are set before creation
    auto* controller = lighting->AddComponent<LightProbePlanAController>();
    controller->setEffectEnabled(false);
    // Activating the object now runs the creation step with the effect already off. On an active
    // object AddComponent would have applied the defaults first.
    lighting->SetActive(true);
    controller->Apply();
    EXPECT_EQ(settings.ambientMode, before.ambientMode);
    ExpectColor(settings.ambientLight, before.ambientLight);
    ExpectColor(settings.ambientSkyColor, before.ambientSkyColor);
    EXPECT_FLOAT_EQ(settings.ambientIntensity, before.ambientIntensity);
    EXPECT_EQ(controller->lightProbeRequests(), 0);
    EXPECT_EQ(controller->environmentUpdateRequests(), 0);
}
