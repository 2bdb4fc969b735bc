#pragma once
#include <concepts>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/WorldService.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceFile.h"
#include "engine/resources/ResourcePackLayer.h"
#include "engine/resources/ResourceRequest.h"

class World;
class Resources;

/// A resource type that knows how to register its own loader; Load<T> registers it on first use.
template <class T>
concept SelfRegisteringResource = requires(Resources& resources) {
    T::RegisterLoader(resources);
};

/// The world's resource store: typed loads by extension-less path under
/// <asset root>/Resources/, cached and shared. Each resource type plugs in a loader
/// for the file extensions it reads; the pack layer is asked before the store.
/// Bad paths and missing resources give none and one "[Resources]" warning each.
class Resources final : public WorldService {
public:
    using LoadFunction = std::function<std::shared_ptr<Resource>(const ResourceFile&)>;

    struct Loader {
        std::type_index type;
        std::string typeName;
        std::vector<std::string> extensions;  // without the dot, e.g. "template.json"
        LoadFunction load;
    };

    explicit Resources(World& world);
    ~Resources() override;

    /// The folder holding Resources/ and Scenes/; the source tree's assets/ unless set.
    const std::filesystem::path& assetRoot() const { return mAssetRoot; }
    /// Forgets every cached resource: they belong to the old root.
    void setAssetRoot(std::filesystem::path root);
    std::filesystem::path resourceRoot() const { return mAssetRoot / "Resources"; }

    /// Null for a missing resource or a refused path. Load<Resource> is "any type":
    /// the first file found for the path, by the longest matching extension.
    template <class T> std::shared_ptr<T> Load(std::string_view path) {
        if constexpr (std::is_same_v<T, Resource>) {
            return LoadResource(path, std::nullopt);
        } else {
            EnsureLoader<T>();
            return std::dynamic_pointer_cast<T>(LoadResource(path, std::type_index(typeid(T))));
        }
    }
    /// For callers that know the type only at run time (the asset checker): `type` is a
    /// registered loader's type.
    std::shared_ptr<Resource> Load(std::string_view path, std::type_index type) {
        return LoadResource(path, type);
    }
    /// Finishes on a later frame (one load per request), for work spread over frames.
    template <class T> ResourceRequest<T> LoadAsync(std::string_view path) {
        auto state = std::make_shared<typename ResourceRequest<T>::State>();
        std::string owned(path);
        PostToNextFrame([this, state, owned] {
            state->asset = Load<T>(owned);
            state->done = true;
        });
        return ResourceRequest<T>(state);
    }

    template <class T>
    void RegisterLoader(std::string typeName, std::vector<std::string> extensions,
                        std::function<std::shared_ptr<T>(const ResourceFile&)> load) {
        AddLoader({std::type_index(typeid(T)), std::move(typeName), std::move(extensions),
                   [load = std::move(load)](const ResourceFile& f) -> std::shared_ptr<Resource> {
                       return load(f);
                   }});
    }
    template <class T> bool HasLoader() const { return FindLoader(std::type_index(typeid(T))) != nullptr; }
    const std::vector<Loader>& loaders() const { return mLoaders; }
    /// The loaders that read files with this name ("Foo.template.json"): those with the
    /// longest matching extension, in registration order ("Foo.json" is a TextAsset and a
    /// DataAsset); empty when none does.
    std::vector<const Loader*> LoadersForFile(std::string_view fileName) const;

    /// Drops cached resources that nobody else holds (after a single scene load).
    void UnloadUnused();
    size_t cachedCount() const;
    /// How many loads were asked for this path (normalised), cached or not, since the store
    /// began; with no path, of every path. For tests that budget loads per frame.
    size_t loadsAsked(std::string_view path) const;
    size_t loadsAsked() const { return mLoadsAsked; }

    ResourcePackLayer& packLayer() const { return *mPacks; }
    void setPackLayer(std::unique_ptr<ResourcePackLayer> layer);

private:
    template <class T> void EnsureLoader() {
        if constexpr (SelfRegisteringResource<T>)
            if (!HasLoader<T>()) T::RegisterLoader(*this);
    }
    std::shared_ptr<Resource> LoadResource(std::string_view path, std::optional<std::type_index> type);
    void AddLoader(Loader loader);
    const Loader* FindLoader(std::type_index type) const;
    std::string TypeNameOf(std::optional<std::type_index> type) const;
    void WarnOnce(const std::string& message);
    void PostToNextFrame(std::function<void()> work);

    struct PathHash {
        using is_transparent = void;
        size_t operator()(std::string_view path) const { return std::hash<std::string_view>()(path); }
    };
    /// What the store knows of one normalised path: found with one look-up per load, since every
    /// component of every template instance that names a material or mesh asks here.
    struct PathEntry {
        size_t asked = 0;
        std::vector<std::pair<std::type_index, std::shared_ptr<Resource>>> cached;  // by loader type

        std::shared_ptr<Resource>* Find(std::type_index type) {
            for (auto& [t, resource] : cached)
                if (t == type) return &resource;
            return nullptr;
        }
    };

    World& mWorld;
    std::filesystem::path mAssetRoot;
    std::vector<Loader> mLoaders;
    // Every path asked for, cached or not: bounded by the paths there are.
    std::unordered_map<std::string, PathEntry, PathHash, std::equal_to<>> mPaths;
    std::set<std::string> mWarned;  // a repeated bad load warns once
    size_t mLoadsAsked = 0;
    std::unique_ptr<ResourcePackLayer> mPacks;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);  // posted work checks it
};
