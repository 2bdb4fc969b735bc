#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

/// The spinning carrier a fired warhead rides to what it was fired at: a root its owner flies,
/// a rotator under the root its owner spins, and the warhead hung at the rotator's origin, so
/// the owner's sideways tween on the warhead swings it round the flight line. Handles are weak:
/// a carrier whose nodes are gone catches nothing.
class WarheadCarrier {
public:
    WarheadCarrier() = default;
    WarheadCarrier(SceneObject* root, SceneObject* rotate) : mRoot(root), mRotate(rotate) {}

    /// Poses the root where the warhead is, hangs the warhead at the rotator's origin and turns
    /// the rotator to a random start angle about its forward axis; the owner tweens the spin.
    /// Returns false, catching nothing, without both nodes or without a warhead.
    bool Catch(SceneObject* warhead);
    /// Forgets the warhead once its owner has burst or hidden it; the nodes stay for the next.
    void Release() { mWarhead.Reset(); }

    SceneObject* root() const { return mRoot.Get(); }
    SceneObject* rotate() const { return mRotate.Get(); }
    /// The warhead in flight: null before a catch, after Release and once it is destroyed.
    SceneObject* warhead() const { return mWarhead.Get(); }

private:
    Ref<SceneObject> mRoot;
    Ref<SceneObject> mRotate;
    Ref<SceneObject> mWarhead;
};
