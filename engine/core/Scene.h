#pragma once
#include <string>
#include <vector>

class SceneObject;

/// A set of root objects loaded together. The world owns scenes and objects;
/// the root list is kept in step by the world as objects are made, re-parented
/// and destroyed.
class Scene {
public:
    Scene(int handle, std::string name) : mHandle(handle), mName(std::move(name)) {}

    int handle() const { return mHandle; }
    const std::string& name() const { return mName; }
    /// Position in the build list, -1 for scenes made at run time.
    int buildIndex() const { return mBuildIndex; }
    void setBuildIndex(int index) { mBuildIndex = index; }
    bool isLoaded() const { return mLoaded; }
    void setLoaded(bool loaded) { mLoaded = loaded; }

    /// Root objects in creation order. Don't keep the pointers.
    const std::vector<SceneObject*>& roots() const { return mRoots; }

private:
    friend class World;
    int mHandle;
    std::string mName;
    int mBuildIndex = -1;
    bool mLoaded = true;
    std::vector<SceneObject*> mRoots;
};
