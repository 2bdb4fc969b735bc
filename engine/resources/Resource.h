#pragma once
#include <string>

/// Base of everything the resource store loads and caches. Resources are shared:
/// every load of one path and type gives the same object while anybody holds it.
class Resource {
public:
    Resource() = default;
    /// For resources made outside the store; the store sets the path of what it loads.
    explicit Resource(std::string path) : mPath(std::move(path)) {}
    virtual ~Resource() = default;
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    /// The resource path it was loaded from: slash-separated, no extension.
    const std::string& path() const { return mPath; }
    /// The last path segment ("UI/Prefabs/tips" -> "tips").
    std::string name() const;

private:
    friend class Resources;
    std::string mPath;
};
