#pragma once
#include <memory>
#include <string_view>
#include <typeindex>

class Resource;

/// A source of resources asked before the built-in store, for content that could
/// ship in downloadable packs. Answering null sends the load on to the store.
class ResourcePackLayer {
public:
    virtual ~ResourcePackLayer() = default;
    /// `path` is already normalised; `type` is the type asked for (Resource for "any").
    virtual std::shared_ptr<Resource> Find(std::string_view path, std::type_index type) = 0;
};
