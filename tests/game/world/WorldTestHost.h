/*
 * Gives map tests a small world in which levels and element templates are JSON built in code. The
 * builders return JSON, Add and Level store it as text in the in-memory resource layer, and the
 * map component reads it back through the world's ordinary resource lookup, with the repository's
 * assets behind it. The constructor sets up the resource layer and the types before it fills in
 * the standard templates and creates the map. Sound requests are collected by key in a list that
 * tests can inspect.
 */
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/registry/RegisterEngineComponents.h"
#include "engine/resources/ResourcePackLayer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/riders/RegisterRidersTypes.h"
#include "game/world/GameWorldMap.h"
#include "game/world/GameWorldUtils.h"
#include "game/world/RegisterWorldTypes.h"

/// Templates and level texts served from memory ahead of the repository's assets.
class MemoryResources final : public ResourcePackLayer {
public:
    // Parses the stored text anew on each call, so text replaced through Add is what the next call
    // here returns. An unknown path or a type other than the two below gives null, meaning this
    // layer has no answer.
    std::shared_ptr<Resource> Find(std::string_view path, std::type_index type) override {
        const auto it = texts.find(std::string(path));
        if (it == texts.end()) return nullptr;
        if (type == std::type_index(typeid(ObjectTemplate))) return ObjectTemplate::Parse(it->second, path);
        if (type == std::type_index(typeid(TextAsset))) return std::make_shared<TextAsset>(it->second);
        return nullptr;
    }
    // Keyed by resource path without an extension, with the JSON kept as text. Storing a path
    // again replaces its text.
    std::map<std::string, std::string> texts;
};

/// A headless world with the game's world types, the repository's assets, in-memory
/// templates of every simple element kind and a "MapRoot" carrying the map.
class WorldTestHost {
public:
    // A fixed step, so the time a test covers follows from its frame count alone.
    static constexpr double sFrame = 1.0 / 60;
    static constexpr const char* sLevel = "Maps/Test";

    WorldTestHost() {
        world.Service<Resources>().setAssetRoot(std::filesystem::path(MOTOBRAWL_SOURCE_DIR) / "assets");
        auto packs = std::make_unique<MemoryResources>();
        // The raw pointer has to be taken before the move, because packs is empty once the
        // resource service owns the layer.
        memory = packs.get();
        world.Service<Resources>().setPackLayer(std::move(packs));
        RegisterEngineComponents(world);
        RegisterWorldTypes(world);
        RegisterRidersTypes(world);
        GameWorldUtils::RegisterLayerNames();
        // Records each requested key and empties the clip name, so tests check what was asked for
        // instead of what was played.
        SampleSound2D::OnKey2Audio = [this](const std::string& key, std::string& clip, bool&, float&,
                                            float&) {
            sounds.push_back(key);
            clip.clear();
        };
        // Writes through memory, so it has to come after the pack layer has been created above.
        AddStandardTemplates();
        map = world.CreateObject("MapRoot")->AddComponent<GameWorldMap>();
    }

    // Sixty frames make one second of game time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.RunFrame(sFrame);
    }
    void Add(const std::string& path, const nlohmann::json& node) { memory->texts[path] = node.dump(); }
    // Only stores the text; nothing is built until the map is told to read that path. Calls
    // without a path share sLevel, so a second one replaces the first level.
    void Level(const nlohmann::json& document, const std::string& path = sLevel) {
        memory->texts[path] = document.dump();
    }

    /// A straight road piece of `length` metres from local z 0, its top at y 0 on the Road layer.
    static nlohmann::json Road(const std::string& name, float length, float width = 12.0f) {
        // The piece starts at its own origin instead of being centred on it. For length 20 the box
        // is centred at z 10 and scaled to 20, so it covers z 0 to 20, and at y -0.25 with a
        // height of 0.5 it reaches from -0.5 up to 0.
        return {{"name", name},
                {"children",
                 {{{"name", "Road"},
                   {"layer", GameWorldUtils::Layer_Road},
                   {"transform", {{"position", {0, -0.25, length / 2}}, {"scale", {width, 0.5, length}}}},
                   {"components",
                    {{{"type", "MeshFilter"}, {"fields", {{"mesh", "Cube"}}}},
                     {{"type", "MeshRenderer"}, {"fields", {{"materials", {"Materials/WeaponMetal"}}}}},
                     {{"type", "BoxCollider"}}}}}}}};
    }
    static nlohmann::json Segment(const std::string& path, int posZ, int length) {
        return {{"path", path}, {"posZ", posZ}, {"length", length}};
    }
    // The default is an explicit empty array because a default-made json value is null, and the
    // document should hold a list under both keys.
    static nlohmann::json Document(nlohmann::json segments,
                                   nlohmann::json elements = nlohmann::json::array()) {
        return {{"MapSegments", std::move(segments)}, {"MapElements", std::move(elements)}};
    }

    // These constants are both the keys under which AddStandardTemplates stores the templates and
    // the paths that level entries name, so the two sides cannot drift apart.
    static constexpr const char* sRoad20 = "Entities/Map/Segments/test/road20";
    static constexpr const char* sRoad40 = "Entities/Map/Segments/test/road40";
    static constexpr const char* sGem = "Entities/MapElement/Treasure/gem";
    static constexpr const char* sObstacle = "Entities/MapElement/Obstacle/crates";
    static constexpr const char* sBoost = "Entities/MapElement/Accelerator/boost";
    static constexpr const char* sRamp = "Entities/MapElement/Accelerator/ramp";
    static constexpr const char* sRocketRamp = "Entities/MapElement/Accelerator/rampRocket";
    static constexpr const char* sFinish = "Entities/MapElement/Terminal/finish";
    static constexpr const char* sWall = "Entities/MapElement/AirBlock/wall";
    static constexpr const char* sMud = "Entities/MapElement/SlowZone/mud";
    static constexpr const char* sPlane = "Entities/MapElement/Animated/plane";
    static constexpr const char* sBare = "Entities/MapElement/Animated/bare";
    static constexpr const char* sPlain = "Entities/Misc/plain";

    static nlohmann::json Gem(float z, float py = 0.5f) {
        return {{"path", sGem}, {"px", 0.0}, {"py", double(py)}, {"pz", double(z)}};
    }
    // Writes no "py", unlike Gem, so the height is left to whatever the map makes of a missing
    // key.
    static nlohmann::json At(const char* path, float z, float x = 0.0f) {
        return {{"path", path}, {"px", double(x)}, {"pz", double(z)}};
    }
    // Spells out the full position and rotation, all zero but z, where At gives just x and z. Pass
    // sBare to place the variant with nothing to animate.
    static nlohmann::json Animated(float z, const char* path = sPlane) {
        return {{"path", path}, {"px", 0.0}, {"py", 0.0}, {"pz", double(z)}, {"rx", 0}, {"ry", 0}, {"rz", 0}};
    }

    World world;
    // Does not own the layer: the world's resource service does, so the pointer is good for as
    // long as world lives.
    MemoryResources* memory = nullptr;
    Ref<GameWorldMap> map;
    // Keys in the order they were requested, repeats included.
    std::vector<std::string> sounds;

private:
    // Gives each element kind the few components it needs, so a test can place one by its constant
    // without supplying a template. A test may still replace one by calling Add with the same
    // path.
    void AddStandardTemplates() {
        Add(sRoad20, Road("road20", 20));
        Add(sRoad40, Road("road40", 40));
        const nlohmann::json box = {{"type", "BoxCollider"}};
        const nlohmann::json mesh = {{"type", "MeshFilter"}, {"fields", {{"mesh", "Cube"}}}};
        const nlohmann::json renderer = {{"type", "MeshRenderer"},
                                         {"fields", {{"materials", {"Materials/WeaponMetal"}}}}};
        Add(sGem,
            {{"name", "gem"}, {"components", {{{"type", "MapElementGem"}}, {{"type", "SphereCollider"}}}}});
        // The script sits on the root while the kinematic body and the trigger sit on the child,
        // so the collider belongs to a different object than the element.
        Add(sObstacle, {{"name", "crates"},
                        {"components", {{{"type", "MapElementObstacle"}}}},
                        {"children",
                         {{{"name", "Crate"},
                           {"components",
                            {{{"type", "RigidBody"}, {"fields", {{"isKinematic", true}}}},
                             {{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}}}}}}}}}});
        Add(sBoost, {{"name", "boost"},
                     {"layer", GameWorldUtils::Layer_AccelerationRibbon},
                     {"components", {{{"type", "MapElementAccelerator"}}, box}}});
        // A closed tetrahedron with its square corner at the origin: four vertices and twelve
        // indices, which make four triangles. It is marked non-convex, so it stands for an
        // arbitrary mesh collider.
        const nlohmann::json wedge = {{"type", "MeshCollider"},
                                      {"fields",
                                       {{"vertices", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
                                        {"indices", {0, 1, 2, 0, 1, 3, 0, 2, 3, 1, 2, 3}},
                                        {"convex", false}}}};
        const nlohmann::json trigger = {{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}}}};
        // Carries two colliders on one object, the solid wedge and a trigger box. The rocket ramp
        // below has the wedge alone.
        Add(sRamp, {{"name", "ramp"},
                    {"layer", GameWorldUtils::Layer_AccelerationRibbon},
                    {"components", {{{"type", "MapElementJumpingPlatform"}}, wedge, trigger}}});
        // Differs from the plain ramp by its child named weaponRocket, which is drawn but has no
        // collider.
        Add(sRocketRamp, {{"name", "rampRocket"},
                          {"layer", GameWorldUtils::Layer_AccelerationRibbon},
                          {"components", {{{"type", "MapElementJumpingPlatform"}}, wedge}},
                          {"children", {{{"name", "weaponRocket"}, {"components", {mesh, renderer}}}}}});
        Add(sFinish,
            {{"name", "finish"},
             {"components",
              {{{"type", "MapElementTerminal"}, {"fields", {{"needLocalize", false}}}}, mesh, renderer}}});
        Add(sWall, {{"name", "wall"}, {"components", {{{"type", "MapElementAirBlock"}}, box}}});
        // Sets its own drag and sound key, so a test can look for exactly these values.
        Add(sMud,
            {{"name", "mud"},
             {"layer", GameWorldUtils::Layer_SlowZone},
             {"components",
              {{{"type", "MapElementSlowZone"}, {"fields", {{"drag", 2.0}, {"TriggerSoundKey", "1002"}}}},
               box}}});
        // Two nested animations. Root moves 10 along z with a duration of 2.0, which is 120 frames
        // at sFrame, and body holds a full turn with autoPlay off, so that turn waits until
        // something starts it.
        Add(sPlane,
            {{"name", "plane"},
             {"components", {{{"type", "MapElementAnimated"}, {"fields", {{"launchMode", "immediate"}}}}}},
             {"children",
              {{{"name", "Root"},
                {"components",
                 {{{"type", "PathTween"}, {"fields", {{"waypoints", {{0, 0, 10}}}, {"duration", 2.0}}}}}},
                {"children",
                 {{{"name", "body"},
                   {"components",
                    {{{"type", "TweenAnimation"},
                      {"fields",
                       {{"kind", "LocalRotate"}, {"endValue", {0, 0, 360}}, {"autoPlay", false}}}}}}}}}}}}});
        // The same script as the plane but with no fields, no children and no tweens, for the case
        // where there is nothing to play.
        Add(sBare, {{"name", "bare"}, {"components", {{{"type", "MapElementAnimated"}}}}});
        // Has a collider but no element script, so it covers a template that is not one of the map
        // element kinds.
        Add(sPlain, {{"name", "plain"}, {"components", {box}}});
    }
};
