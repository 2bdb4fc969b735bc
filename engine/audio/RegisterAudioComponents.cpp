/*
 * Describes AudioSource to the component registry: its type name and four fields, each with a
 * reader from JSON and a copier for clones. Volume, loop and mute share one helper built on the
 * public getters and setters. The clip has its own reader because JSON holds a resource path while
 * the source holds the loaded clip.
 */
#include "engine/audio/RegisterAudioComponents.h"

#include <memory>
#include <string>

#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/FieldReadContext.h"

namespace {

// The source keeps its state private behind setters that also reach the playing voice, so
// its fields go through them rather than through the builder's member binding.
template <class V>
void AddSetterField(ComponentTypeBuilder<AudioSource>& entry, std::string name, V (AudioSource::*get)() const,
                    void (AudioSource::*set)(V)) {
    // V is deduced from getter and setter alike, so both must use the same type. The member
    // pointers are captured by value because they are parameters of this call.
    entry.Custom(
        std::move(name),
        [set](Component& c, const nlohmann::json& value, FieldReadContext&, std::string& error) {
            // The value is read into a local first, so a failed read returns before the setter and
            // leaves the source unchanged.
            V v{};
            if (!FieldCodec::Read(value, v, error)) return false;
            (static_cast<AudioSource&>(c).*set)(v);
            return true;
        },
        [get, set](const Component& from, Component& to, const CloneMap&) {
            (static_cast<AudioSource&>(to).*set)((static_cast<const AudioSource&>(from).*get)());
        });
}

// Null or an empty string clears the clip, and a path loads one. On a wrong type or a failed load
// the source keeps the clip it had.
bool ReadClip(Component& c, const nlohmann::json& value, FieldReadContext& context, std::string& error) {
    auto& source = static_cast<AudioSource&>(c);
    if (value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty())) {
        source.setClip(nullptr);
        return true;
    }
    if (!value.is_string()) return FieldCodec::Expected("a resource path", value, error);
    const std::string& path = value.get_ref<const std::string&>();
    const auto asset = context.resources().Load<AudioClipAsset>(path);
    if (!asset) {
        error = "clip \"" + path + "\" does not load";
        return false;
    }
    source.setClip(asset->clip());
    return true;
}

}  // namespace

void RegisterAudioComponents(World& world) {
    ComponentRegistry& registry = world.Service<ComponentRegistry>();
    ComponentTypeBuilder<AudioSource> entry = registry.Register<AudioSource>("AudioSource");
    // A clone shares the original's clip pointer; the sound data is not duplicated.
    entry.Custom("clip", ReadClip, [](const Component& from, Component& to, const CloneMap&) {
        static_cast<AudioSource&>(to).setClip(static_cast<const AudioSource&>(from).clip());
    });
    // These setters reach the Audio service through the owning object, so the component must
    // already be attached when its fields are applied. Volume and mute can come in either order,
    // since each pushes a volume worked out from both.
    AddSetterField(entry, "volume", &AudioSource::volume, &AudioSource::setVolume);
    AddSetterField(entry, "loop", &AudioSource::loop, &AudioSource::setLoop);
    AddSetterField(entry, "mute", &AudioSource::mute, &AudioSource::setMute);
}
