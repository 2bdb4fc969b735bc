/*
 * Turns an extension-less path into a shared resource by asking the pack layer, then the cache,
 * then the files on disk. One loader list decides which file suffixes are tried and which loader
 * owns a file. Each normalised path has one entry with its request count and its cached resources
 * by loader type. Async loads go through the world's main queue and end up in LoadResource like
 * the others, guarded by a flag the destructor clears.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/NoResourcePacks.h"
#include "engine/resources/ResourcePath.h"
#include "engine/resources/TextAsset.h"

#ifndef MOTOBRAWL_DEFAULT_ASSET_ROOT
#define MOTOBRAWL_DEFAULT_ASSET_ROOT "assets"
#endif

Resources::Resources(World& world)
    : mWorld(world), mAssetRoot(MOTOBRAWL_DEFAULT_ASSET_ROOT), mPacks(std::make_unique<NoResourcePacks>()) {
    // The built-in kinds are there for "any" loads from the start.
    TextAsset::RegisterLoader(*this);
    DataAsset::RegisterLoader(*this);
}

Resources::~Resources() {
    *mAlive = false;
}

// Entries stay, so request counts survive the change, and callers keep the resources they already
// hold. Warnings are forgotten too, so a path missing under the new root is reported again.
void Resources::setAssetRoot(std::filesystem::path root) {
    mAssetRoot = std::move(root);
    for (auto& [path, entry] : mPaths)
        entry.cached.clear();
    mWarned.clear();
}

// A null layer puts NoResourcePacks back, because LoadResource calls mPacks without a check. Packs
// are asked before the cache, so a new layer takes effect on the next load with nothing to clear.
void Resources::setPackLayer(std::unique_ptr<ResourcePackLayer> layer) {
    mPacks = layer ? std::move(layer) : std::make_unique<NoResourcePacks>();
}

void Resources::AddLoader(Loader loader) {
    // One loader per type: a second registration replaces the first and goes to the end, which
    // changes its rank among equal extensions. Loader pointers taken earlier may no longer hold.
    std::erase_if(mLoaders, [&](const Loader& l) { return l.type == loader.type; });
    mLoaders.push_back(std::move(loader));
}

const Resources::Loader* Resources::FindLoader(std::type_index type) const {
    for (const Loader& l : mLoaders)
        if (l.type == type) return &l;
    return nullptr;
}

std::vector<const Resources::Loader*> Resources::LoadersForFile(std::string_view fileName) const {
    std::vector<const Loader*> best;
    size_t bestLength = 0;
    for (const Loader& l : mLoaders)
        for (const std::string& ext : l.extensions) {
            // At least one character must stand before the dot: for "json", the name ".json" has 5
            // characters, and 5 <= 4 + 1 skips it.
            if (fileName.size() <= ext.size() + 1 || ext.size() < bestLength) continue;
            if (fileName.substr(fileName.size() - ext.size()) != ext) continue;
            if (fileName[fileName.size() - ext.size() - 1] != '.') continue;
            // For "Foo.template.json", a "json" match (4) is dropped once "template.json" (13)
            // matches; an equal length joins the list.
            if (ext.size() > bestLength) best.clear();
            bestLength = ext.size();
            if (std::find(best.begin(), best.end(), &l) == best.end()) best.push_back(&l);
        }
    return best;
}

std::string Resources::TypeNameOf(std::optional<std::type_index> type) const {
    if (!type) return "any";
    if (const Loader* l = FindLoader(*type)) return l->typeName;
    return type->name();
}

void Resources::WarnOnce(const std::string& message) {
    if (mWarned.insert(message).second) Log::Warning("{}", message);
}

std::shared_ptr<Resource> Resources::LoadResource(std::string_view rawPath,
                                                  std::optional<std::type_index> type) {
    std::optional<std::string> normalised;
    std::string_view path = rawPath;
    if (!ResourcePath::IsNormal(rawPath)) {
        std::string why;
        normalised = ResourcePath::Normalize(rawPath, &why);
        if (!normalised) {
            WarnOnce(TextFormat::Of("[Resources] \"{}\" ({}) refused: {}", rawPath, TypeNameOf(type), why));
            return nullptr;
        }
        path = *normalised;
    }
    // Refused paths have returned by now, so they are in no count.
    ++mLoadsAsked;
    auto found = mPaths.find(path);
    if (found == mPaths.end()) found = mPaths.emplace(std::string(path), PathEntry()).first;
    // Element references stay valid while loaders load what they need, unlike iterators.
    PathEntry& entry = found->second;
    ++entry.asked;
    if (auto packed = mPacks->Find(path, type ? *type : std::type_index(typeid(Resource)))) return packed;

    if (type) {
        // A typed hit ends here without touching the disk; an "any" load must first see which file
        // wins.
        if (const std::shared_ptr<Resource>* cached = entry.Find(*type)) return *cached;
        if (!FindLoader(*type)) {
            WarnOnce(TextFormat::Of("[Resources] \"{}\": no loader for type {}", path, TypeNameOf(type)));
            return nullptr;
        }
    }

    // Candidates: the loaders for the type (all of them for "any"), longest extension first,
    // so "Foo.template.json" is a template and never a plain JSON file.
    std::vector<std::pair<const std::string*, const Loader*>> candidates;
    for (const Loader& l : mLoaders)
        if (!type || l.type == *type)
            for (const std::string& ext : l.extensions)
                candidates.emplace_back(&ext, &l);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first->size() > b.first->size(); });

    const std::filesystem::path base = resourceRoot() / std::filesystem::path(path);
    for (const auto& [ext, loader] : candidates) {
        std::filesystem::path file = base;
        // Appended, because replace_extension would cut "Foo.v2" to "Foo" before adding the
        // suffix.
        file += "." + *ext;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        // A file that some longer extension claims belongs to that loader, not this one.
        const auto claims = LoadersForFile(file.filename().string());
        if (std::find(claims.begin(), claims.end(), loader) == claims.end()) continue;
        // Taken before the load: a loader may register others, which moves the list.
        const std::type_index loadedType = loader->type;
        if (const std::shared_ptr<Resource>* cached = entry.Find(loadedType)) return *cached;
        std::shared_ptr<Resource> loaded = loader->load({std::string(path), file, loader->typeName});
        // A failure is neither cached nor passed on to the next candidate, so a later load runs
        // the loader again.
        if (!loaded) return nullptr;  // the loader said why
        loaded->mPath = std::string(path);
        entry.cached.emplace_back(loadedType, loaded);
        return loaded;
    }
    WarnOnce(TextFormat::Of("[Resources] no {} at \"{}\"", TypeNameOf(type), path));
    return nullptr;
}

size_t Resources::loadsAsked(std::string_view rawPath) const {
    const std::optional<std::string> path = ResourcePath::Normalize(rawPath);
    if (!path) return 0;
    const auto it = mPaths.find(*path);
    return it == mPaths.end() ? 0 : it->second.asked;
}

size_t Resources::cachedCount() const {
    size_t count = 0;
    for (const auto& [path, entry] : mPaths)
        count += entry.cached.size();
    return count;
}

// A count of 1 is the cache's own pointer. A resource held by another cached one may outlast this
// pass, until its holder has gone.
void Resources::UnloadUnused() {
    for (auto& [path, entry] : mPaths)
        std::erase_if(entry.cached, [](const auto& c) { return c.second.use_count() == 1; });
}

void Resources::PostToNextFrame(std::function<void()> work) {
    // Weak, so queued work does not keep the flag alive past the store; the work is then skipped
    // and an async request stays unfinished.
    std::weak_ptr<bool> alive = mAlive;
    mWorld.mainQueue().Post([alive, work = std::move(work)] {
        if (auto a = alive.lock(); a && *a) work();
    });
}
