/*
 * Binds the render components to the names and keys that templates use, with a reader that turns
 * JSON into component state and a copier for clones. RegisterRenderComponents first makes sure
 * materials can be loaded, then registers each component type; plain members and accessors are
 * bound directly, while masks, primitive meshes, material lists and particle records go through
 * the helpers above it. Those readers report failure by returning false with a message in error,
 * and they change the component only once the whole value has been accepted.
 */
#include "engine/render/RegisterRenderComponents.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SwingTrail.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/VideoPlayer.h"
#include "engine/render/Vignette.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/FieldReadContext.h"

namespace {

// A 32-bit layer mask through its accessors: an integer 0..4294967295 (bit n is layer n).
template <class C, class Owner>
ComponentTypeBuilder<C>& AddMask(ComponentTypeBuilder<C>& type, std::string name,
                                 uint32_t (Owner::*get)() const, void (Owner::*set)(uint32_t)) {
    // The accessors may be declared in a base class of the component; the casts to C below can
    // call them only if C derives from that class.
    static_assert(std::is_base_of_v<Owner, C>);
    return type.Custom(
        std::move(name),
        [set](Component& c, const nlohmann::json& value, FieldReadContext&, std::string& error) {
            constexpr auto sMax = std::numeric_limits<uint32_t>::max();
            // The JSON library stores an integer as signed or unsigned, so both forms are
            // range-checked before the cast to 32 bits. 4294967295 passes, while 4294967296, -1
            // and 3.0 fail; without the check 4294967296 would wrap to 0 and select no layer.
            const bool ok = value.is_number_unsigned()
                                ? value.get<uint64_t>() <= sMax
                                : value.is_number_integer() && value.get<int64_t>() >= 0 &&
                                      value.get<int64_t>() <= int64_t(sMax);
            if (!ok) return FieldCodec::Expected("an integer 0..4294967295", value, error);
            (static_cast<C&>(c).*set)(uint32_t(value.get<uint64_t>()));
            return true;
        },
        [get, set](const Component& from, Component& to, const CloneMap&) {
            (static_cast<C&>(to).*set)((static_cast<const C&>(from).*get)());
        });
}

// Null and the empty string both mean that nothing is assigned. Readers test this before their
// string check, since null would otherwise be reported as a wrong type.
bool IsNone(const nlohmann::json& value) {
    return value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty());
}

// Names are matched exactly, so "cube" is not found. The error text in AddPrimitiveMesh repeats
// this list by hand, so a new entry has to be added there too.
const std::vector<std::pair<std::string, PrimitiveType>> sPrimitives = {
    {"Cube", PrimitiveType::Cube},       {"Sphere", PrimitiveType::Sphere},
    {"Capsule", PrimitiveType::Capsule}, {"Cylinder", PrimitiveType::Cylinder},
    {"Plane", PrimitiveType::Plane},     {"Quad", PrimitiveType::Quad},
};

// Models are built from primitives, so a mesh is named by its primitive type; the mesh is the
// world's shared one, as MeshPrimitives::CreateObject gives it.
template <class C> ComponentTypeBuilder<C>& AddPrimitiveMesh(ComponentTypeBuilder<C>& fields) {
    return fields.Custom(
        "mesh",
        [](Component& c, const nlohmann::json& value, FieldReadContext&, std::string& error) {
            // An explicit null or "" clears the mesh and counts as success, unlike an unknown
            // name, which fails and leaves the current mesh in place.
            if (IsNone(value)) {
                static_cast<C&>(c).setSharedMesh(nullptr);
                return true;
            }
            if (!value.is_string()) return FieldCodec::Expected("a primitive name", value, error);
            const std::string& text = value.get_ref<const std::string&>();
            for (const auto& [name, type] : sPrimitives)
                if (name == text) {
                    // The mesh comes from the component's own world, so components naming the same
                    // primitive there use one mesh; changing its vertices through one of them
                    // would show in the others.
                    static_cast<C&>(c).setSharedMesh(MeshPrimitives::Shared(c.world(), type));
                    return true;
                }
            error = "\"" + text + "\" is not a primitive (Cube, Sphere, Capsule, Cylinder, Plane, Quad)";
            return false;
        },
        [](const Component& from, Component& to, const CloneMap&) {
            // The mesh is not an object in the cloned hierarchy, so the clone map is not needed
            // and the clone is given the source's mesh.
            static_cast<C&>(to).setSharedMesh(static_cast<const C&>(from).sharedMesh());
        });
}

// A list of material resource paths, one per submesh; null or "" leaves a slot empty.
template <class C> ComponentTypeBuilder<C>& AddMaterials(ComponentTypeBuilder<C>& fields) {
    return fields.Custom(
        "materials",
        [](Component& c, const nlohmann::json& value, FieldReadContext& context, std::string& error) {
            if (!value.is_array()) return FieldCodec::Expected("array", value, error);
            // Starts with one null slot per list item, so skipped items keep their place: ["a",
            // null, "b"] gives three slots with the middle one empty, and "b" still belongs to
            // submesh 2. An empty array gives an empty list.
            std::vector<std::shared_ptr<Material>> materials(value.size());
            for (size_t i = 0; i < value.size(); ++i) {
                const nlohmann::json& item = value[i];
                if (IsNone(item)) continue;
                // Puts the zero-based position in front of a message, so a bad second entry reads
                // "item 1: ...".
                const auto at = [i] { return "item " + std::to_string(i) + ": "; };
                if (!item.is_string()) {
                    // The result is not returned directly here, because the message written to
                    // error still needs the item's position in front of it.
                    FieldCodec::Expected("a resource path", item, error);
                    error = at() + error;
                    return false;
                }
                const std::string& path = item.get_ref<const std::string&>();
                // Loading by path relies on the MaterialAsset loader that RegisterRenderComponents
                // sets up before it registers any component.
                const auto asset = context.resources().Load<MaterialAsset>(path);
                if (!asset) {
                    error = at() + "material \"" + path + "\" does not load";
                    return false;
                }
                materials[i] = asset->material();
            }
            // Reached only after every item has been read, so one bad path leaves the renderer's
            // previous materials untouched instead of half replaced.
            static_cast<C&>(c).setSharedMaterials(std::move(materials));
            return true;
        },
        [](const Component& from, Component& to, const CloneMap&) {
            // Clones receive the same list of shared pointers rather than new materials made here.
            static_cast<C&>(to).setSharedMaterials(static_cast<const C&>(from).sharedMaterials());
        });
}

// Lists of small records ({"time": 0, "count": 10}): each key read with FieldCodec.
template <class Item> struct KeyField {
    // Compared with the JSON key by content. The name is not owned, so it must outlive the table;
    // string literals do.
    const char* name;
    // A plain function pointer, so the lambdas in the key tables must not capture anything. It
    // writes one member of the item and returns false with error set when the value does not fit.
    bool (*read)(const nlohmann::json& value, Item& item, std::string& error);
};
// Turns an array of objects into a list of Item, using keys as the full set of accepted names.
// Array order is kept and nothing is sorted, so lists that must be ordered by time have to be
// written that way.
template <class Item>
bool ReadRecords(const nlohmann::json& value, const std::vector<KeyField<Item>>& keys, std::vector<Item>& out,
                 std::string& error) {
    if (!value.is_array()) return FieldCodec::Expected("array", value, error);
    // Items are value-initialised, so a key left out of a record is no error and keeps its initial
    // value: the burst {"count": 10} gets time 0.
    std::vector<Item> items(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        const std::string at = "item " + std::to_string(i) + ": ";
        if (!value[i].is_object()) {
            FieldCodec::Expected("object", value[i], error);
            error = at + error;
            return false;
        }
        // Walks the keys present in the record rather than the table, which is how a misspelt name
        // is caught: [{"time": 0}, {"tme": 1}] fails with item 1: unknown key "tme".
        for (const auto& [key, v] : value[i].items()) {
            const KeyField<Item>* field = nullptr;
            for (const KeyField<Item>& k : keys)
                if (key == k.name) field = &k;
            if (!field) {
                error = at + "unknown key \"" + key + "\"";
                return false;
            }
            if (!field->read(v, items[i], error)) {
                // Wraps the codec's message from the inside out, giving item, then key, then
                // cause.
                error = at + "\"" + key + "\": " + error;
                return false;
            }
        }
    }
    // Moved out only when all records are valid; out is the component's live list, and a failure
    // must not leave it partly filled.
    out = std::move(items);
    return true;
}

// Member is a pointer to one of ParticleSystem's lists, fixed at compile time; it decides which
// list the returned reader fills, and its item type must match that of keys.
template <auto Member> RegisteredField::Read RecordsReader(const auto& keys) {
    // The key table is captured by copy, because the reader is kept by the registry and runs after
    // the local tables in RegisterParticleSystem are gone. A reference capture would dangle.
    return [keys](Component& c, const nlohmann::json& value, FieldReadContext&, std::string& error) {
        return ReadRecords(value, keys, static_cast<ParticleSystem&>(c).*Member, error);
    };
}
// Assigns the whole vector, so the clone owns its own records and later edits to one system's list
// do not reach the other.
template <auto Member> RegisteredField::Copy RecordsCopier() {
    return [](const Component& from, Component& to, const CloneMap&) {
        static_cast<ParticleSystem&>(to).*Member = static_cast<const ParticleSystem&>(from).*Member;
    };
}

// Binds scalar settings, enums and references first, then the lists that need custom readers. The
// strings are the keys and enum names templates are written with, so renaming one breaks the
// templates using it, even if the C++ member keeps its name.
void RegisterParticleSystem(ComponentRegistry& registry) {
    auto particles = registry.Register<ParticleSystem>("ParticleSystem");
    particles.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Enum("simulationSpace", &ParticleSystem::simulationSpace,
              {{"Local", ParticleSimulationSpace::Local},
               {"World", ParticleSimulationSpace::World},
               {"Custom", ParticleSimulationSpace::Custom}})
        .Field("customSimulationSpace", &ParticleSystem::customSimulationSpace)
        .Enum("scalingMode", &ParticleSystem::scalingMode,
              {{"Local", ParticleScalingMode::Local},
               {"Hierarchy", ParticleScalingMode::Hierarchy},
               {"Shape", ParticleScalingMode::Shape}})
        .Enum("cullingMode", &ParticleSystem::cullingMode,
              {{"Automatic", ParticleCullingMode::Automatic},
               {"PauseAndCatchup", ParticleCullingMode::PauseAndCatchup},
               {"Pause", ParticleCullingMode::Pause},
               {"AlwaysSimulate", ParticleCullingMode::AlwaysSimulate}})
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("simulationSpeed", &ParticleSystem::simulationSpeed)
        .Field("emissionEnabled", &ParticleSystem::emissionEnabled)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("rateOverTimeMultiplier", &ParticleSystem::rateOverTimeMultiplier)
        .Enum("shape", &ParticleSystem::shape,
              {{"Point", ParticleShape::Point},
               {"Sphere", ParticleShape::Sphere},
               {"Cone", ParticleShape::Cone},
               {"Box", ParticleShape::Box},
               {"MeshRenderer", ParticleShape::MeshRenderer}})
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("shapeBoxSize", &ParticleSystem::shapeBoxSize)
        .Field("shapeMeshRenderer", &ParticleSystem::shapeMeshRenderer)
        .Field("colorOverLifetimeEnabled", &ParticleSystem::colorOverLifetimeEnabled)
        .Field("sizeOverLifetimeEnabled", &ParticleSystem::sizeOverLifetimeEnabled)
        .Field("maxParticleSize", &ParticleSystem::maxParticleSize);

    using Burst = ParticleSystem::Burst;
    using ColorKey = ParticleSystem::ColorKey;
    using SizeKey = ParticleSystem::SizeKey;
    // Burst times are seconds into a cycle, whereas the times in the two tables below are
    // fractions of a particle's life: 0.5 means 2 s in for a particle that lives 4 s.
    const std::vector<KeyField<Burst>> burstKeys = {
        {"time",
         [](const nlohmann::json& v, Burst& b, std::string& e) { return FieldCodec::Read(v, b.time, e); }},
        {"count",
         [](const nlohmann::json& v, Burst& b, std::string& e) { return FieldCodec::Read(v, b.count, e); }},
    };
    const std::vector<KeyField<ColorKey>> colorKeys = {
        {"time",
         [](const nlohmann::json& v, ColorKey& k, std::string& e) { return FieldCodec::Read(v, k.time, e); }},
        {"color", [](const nlohmann::json& v, ColorKey& k,
                     std::string& e) { return FieldCodec::Read(v, k.color, e); }},
    };
    // The value multiplies the start size, so 0.5 on a 2 m particle draws it 1 m wide.
    const std::vector<KeyField<SizeKey>> sizeKeys = {
        {"time",
         [](const nlohmann::json& v, SizeKey& k, std::string& e) { return FieldCodec::Read(v, k.time, e); }},
        {"value",
         [](const nlohmann::json& v, SizeKey& k, std::string& e) { return FieldCodec::Read(v, k.value, e); }},
    };
    // AddMaterials returns the builder it was given, so the record lists chain onto the same
    // registration. Filling colorOverLifetime or sizeOverLifetime does not switch it on; the
    // matching Enabled field is separate and defaults to false.
    AddMaterials(particles)
        .Custom("bursts", RecordsReader<&ParticleSystem::bursts>(burstKeys),
                RecordsCopier<&ParticleSystem::bursts>())
        .Custom("colorOverLifetime", RecordsReader<&ParticleSystem::colorOverLifetime>(colorKeys),
                RecordsCopier<&ParticleSystem::colorOverLifetime>())
        .Custom("sizeOverLifetime", RecordsReader<&ParticleSystem::sizeOverLifetime>(sizeKeys),
                RecordsCopier<&ParticleSystem::sizeOverLifetime>());
}

}  // namespace

void RegisterRenderComponents(World& world) {
    // Registered up front (not on first load) so "any" loads and the asset checker know the files.
    Resources& resources = world.Service<Resources>();
    // The loader may already have been registered for this resource store by other code; the test
    // keeps it from being registered twice.
    if (!resources.HasLoader<MaterialAsset>()) MaterialAsset::RegisterLoader(resources, world);

    ComponentRegistry& registry = world.Service<ComponentRegistry>();
    auto camera = registry.Register<Camera>("Camera");
    // Camera state is bound through getter and setter pairs, so loading a template runs the same
    // setters as game code does instead of writing members directly.
    camera.Property("orthographic", &Camera::orthographic, &Camera::setOrthographic)
        .Property("fieldOfView", &Camera::fieldOfView, &Camera::setFieldOfView)
        .Property("orthographicSize", &Camera::orthographicSize, &Camera::setOrthographicSize)
        .Property("nearClipPlane", &Camera::nearClipPlane, &Camera::setNearClipPlane)
        .Property("farClipPlane", &Camera::farClipPlane, &Camera::setFarClipPlane)
        .Property("depth", &Camera::depth, &Camera::setDepth)
        .Enum("clearFlags", &Camera::clearFlags, &Camera::setClearFlags,
              {{"Skybox", CameraClearFlags::Skybox},
               {"SolidColor", CameraClearFlags::SolidColor},
               {"Depth", CameraClearFlags::Depth},
               {"Nothing", CameraClearFlags::Nothing}})
        .Property("backgroundColor", &Camera::backgroundColor, &Camera::setBackgroundColor);
    // AddMask takes the builder by reference, which is why it is held in a variable and the mask
    // is added after the chain. A mask of 5 has bits 0 and 2 set and so selects layers 0 and 2.
    AddMask(camera, "cullingMask", &Camera::cullingMask, &Camera::setCullingMask);

    auto light = registry.Register<Light>("Light");
    light
        .Enum(
            "type", &Light::lightType, &Light::setLightType,
            {{"Directional", LightType::Directional}, {"Spot", LightType::Spot}, {"Point", LightType::Point}})
        .Property("color", &Light::color, &Light::setColor)
        .Property("intensity", &Light::intensity, &Light::setIntensity)
        .Property("range", &Light::range, &Light::setRange)
        .Property("spotAngle", &Light::spotAngle, &Light::setSpotAngle)
        .Property("innerSpotAngle", &Light::innerSpotAngle, &Light::setInnerSpotAngle);
    // The mask helper hands the builder back, which lets renderMode continue the chain.
    AddMask(light, "cullingMask", &Light::cullingMask, &Light::setCullingMask)
        .Enum("renderMode", &Light::renderMode, &Light::setRenderMode,
              {{"Auto", LightRenderMode::Auto},
               {"Important", LightRenderMode::Important},
               {"NotImportant", LightRenderMode::NotImportant}});

    auto meshFilter = registry.Register<MeshFilter>("MeshFilter");
    // A plain model splits its look over two components: the mesh is named here and the materials
    // on MeshRenderer below.
    AddPrimitiveMesh(meshFilter);

    auto meshRenderer = registry.Register<MeshRenderer>("MeshRenderer");
    AddMaterials(meshRenderer);

    auto skinned = registry.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    skinned.Field("rootBone", &SkinnedMeshRenderer::rootBone)
        .Field("bones", &SkinnedMeshRenderer::bones)
        .Field("updateWhenOffscreen", &SkinnedMeshRenderer::updateWhenOffscreen);
    AddMaterials(skinned);
    // The skinned renderer takes both helpers, so its mesh and its materials are set on the one
    // component.
    AddPrimitiveMesh(skinned);

    auto line = registry.Register<LineRenderer>("LineRenderer");
    line.Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor);
    // Positions are replaced as a whole list through SetPositions, while the widths and colours
    // above are written straight to their members.
    AddMaterials(line).Property("positions", &LineRenderer::positions, &LineRenderer::SetPositions);

    auto trail = registry.Register<TrailRenderer>("TrailRenderer");
    trail.Field("time", &TrailRenderer::time)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Field("emitting", &TrailRenderer::emitting);
    AddMaterials(trail);

    auto swing = registry.Register<SwingTrail>("SwingTrail");
    swing.Field("rootNode", &SwingTrail::rootNode)
        .Field("lifetime", &SwingTrail::lifetime)
        .Field("color", &SwingTrail::color);
    // These three go through setters, unlike the plain fields above, so a loaded value takes the
    // same path as one set at run time.
    AddMaterials(swing)
        .Property("emit", &SwingTrail::emit, &SwingTrail::setEmit)
        .Property("use", &SwingTrail::use, &SwingTrail::setUse)
        .Property("emitTime", &SwingTrail::emitTime, &SwingTrail::setEmitTime);

    RegisterParticleSystem(registry);

    registry.Register<Vignette>("Vignette")
        .Field("intensity", &Vignette::intensity)
        .Field("blur", &Vignette::blur)
        .Field("blurSpread", &Vignette::blurSpread)
        .Field("chromaticAberration", &Vignette::chromaticAberration);

    // The target is a run-time texture, so only the clip and its looping are template fields.
    registry.Register<VideoPlayer>("VideoPlayer")
        .Property("url", &VideoPlayer::url, &VideoPlayer::setUrl)
        .Property("isLooping", &VideoPlayer::isLooping, &VideoPlayer::setLooping);
}
