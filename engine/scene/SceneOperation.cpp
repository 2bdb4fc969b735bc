/*
 * Answers an operation's queries from its shared state, with one static empty string or null for
 * an empty handle, and looks the scene up afresh on each call.
 */
#include "engine/scene/SceneOperation.h"

#include "engine/core/World.h"

namespace {
const std::string sEmpty;
}

const std::string& SceneOperation::error() const {
    return mState ? mState->error : sEmpty;
}

const std::string& SceneOperation::sceneName() const {
    return mState ? mState->sceneName : sEmpty;
}

Scene* SceneOperation::scene() const {
    if (!mState || !mState->done || mState->failed || mState->sceneHandle == 0 || !World::HasCurrent())
        return nullptr;
    return World::Current().FindScene(mState->sceneHandle);
}
