#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

enum class Space { World, Self };

/// Position, rotation and scale of an object, and its place in the hierarchy.
/// x right, y up, z forward; rotations are left-handed; Euler angles in degrees
/// apply z, then x, then y and read back in [0, 360).
class Transform : public Component {
public:
    Transform() = default;

    // Hierarchy
    Transform* parent() const { return mParent; }
    /// worldPositionStays keeps the world pose (the local values change); false keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return mChildren.size(); }
    Transform* GetChild(size_t index) const { return index < mChildren.size() ? mChildren[index] : nullptr; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too

    /// Direct child by name, or a path of names "A/B/C"; inactive children count.
    Transform* Find(std::string_view path) const;
    /// Among all descendants: the direct children in order, then the same search
    /// below each child in order.
    Transform* FindDescendant(std::string_view name, bool includeInactive = true) const;
    /// Plain depth-first first match among the descendants.
    Transform* FindDepthFirst(std::string_view name, bool includeInactive = true) const;

    // Local values (relative to the parent)
    const Vec3& localPosition() const { return mLocalPosition; }
    void setLocalPosition(const Vec3& p);
    const Quat& localRotation() const { return mLocalRotation; }
    void setLocalRotation(const Quat& r);
    Vec3 localEulerAngles() const { return mLocalRotation.EulerAngles(); }
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(Quat::FromEuler(degrees)); }
    const Vec3& localScale() const { return mLocalScale; }
    void setLocalScale(const Vec3& s);

    // World values
    Vec3 position() const;
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& r);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void setEulerAngles(const Vec3& degrees) { setRotation(Quat::FromEuler(degrees)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& r);
    void SetLocalPositionAndRotation(const Vec3& p, const Quat& r);
    /// World scale as far as a matrix without skew can show it.
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    void setForward(const Vec3& v) { setRotation(Quat::LookRotation(v)); }
    void setUp(const Vec3& v) { setRotation(Quat::FromToRotation(Vec3::Up(), v)); }
    void setRight(const Vec3& v) { setRotation(Quat::FromToRotation(Vec3::Right(), v)); }

    void LookAt(const Vec3& worldPoint, const Vec3& worldUp = Vec3::Up());
    void LookAt(const Transform& target, const Vec3& worldUp = Vec3::Up()) {
        LookAt(target.position(), worldUp);
    }
    /// Euler degrees, z then x then y.
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const Vec3& worldPoint, const Vec3& axis, float degrees);
    void Translate(const Vec3& offset, Space space = Space::Self);

    Vec3 TransformPoint(const Vec3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vec3 InverseTransformPoint(const Vec3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    /// Rotation only: unaffected by scale.
    Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return rotation().Inverse() * d; }
    /// Rotation and scale, no translation.
    Vec3 TransformVector(const Vec3& v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vec3 InverseTransformVector(const Vec3& v) const { return worldToLocalMatrix().MultiplyVector(v); }

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }

    /// Set whenever this transform or an ancestor moves; whoever reads it clears it.
    /// Grows with every move and every setHasChanged(true) of any transform: while it stands
    /// still, nothing anywhere has moved or been flagged.
    static uint64_t changeClock() { return sMoveClock + sFlagClock; }

    bool hasChanged() const {
        if (mChangeFlagged) return true;
        if (mClearedAt == sMoveClock) return false;  // nothing anywhere has moved since
        return MovedSince();
    }
    void setHasChanged(bool v);

    /// For a system that mirrors transforms elsewhere (physics): after Watch, a move or change flag
    /// of this transform or of any transform above it queues that mover on the world, once until
    /// the queue is taken, so the mirror visits what moved rather than every transform it holds.
    /// Watches count; each Watch needs its Unwatch.
    void Watch();
    void Unwatch();
    /// Empties the world's queue, adding each watched transform at or below a queued one to `out`
    /// (one that sits below two queued movers comes twice).
    static void TakeMovedWatched(World& world, std::vector<Transform*>& out);

protected:
    /// Rect transforms re-lay out when the hierarchy changes.
    virtual void OnHierarchyChanged() {}
    /// After SetParent: the parent left and whether the world pose was kept. Rect transforms keep
    /// their anchored layout when the local values were kept; others only see a hierarchy change.
    virtual void OnParentChanged(const Transform* /*oldParent*/, bool /*worldPositionStays*/) {
        OnHierarchyChanged();
    }

private:
    friend class SceneObject;
    friend class World;

    /// After a move of our own: the world matrices below go stale, and hasChanged turns true here
    /// and below.
    void Moved();
    /// Whether this node or an ancestor moved since the flag was cleared.
    bool MovedSince() const;
    void MarkDirty();
    void MarkSubtreeDirty();
    void Recompute() const;
    void DetachFromParent();
    /// Copies pose and hierarchy links from another transform (used when swapping kinds).
    void TakeOver(Transform& old);
    void QueueMove() {
        if (mWatchedBelow > 0 && !mMoveQueued) EnqueueMove();
    }
    void EnqueueMove();
    void DropQueuedMove();
    /// Adds to the watched count here and on every ancestor.
    void AddWatchedBelow(int delta);
    void CollectWatched(std::vector<Transform*>& out);

    Transform* mParent = nullptr;
    std::vector<Transform*> mChildren;  // owned by their objects; removed on destroy
    Vec3 mLocalPosition;
    Quat mLocalRotation = Quat::Identity();
    Vec3 mLocalScale = Vec3::One();
    // World values are worked out on read. A dirty node's descendants are all dirty too, so
    // marking stops at the first one already dirty.
    mutable Mat4 mLocalToWorld = Mat4::Identity();
    mutable Quat mWorldRotation = Quat::Identity();
    mutable bool mDirty = true;
    // hasChanged without touching the descendants: a move stamps only the moved node, and a node
    // has changed when it or an ancestor was stamped after its own flag was last cleared.
    uint64_t mMovedAt = 0;
    mutable uint64_t mClearedAt = 0;  // raised to the clock whenever a check finds no move
    bool mChangeFlagged = true;       // set by setHasChanged(true), and for a new transform
    int mWatches = 0;                 // Watch calls on this transform not yet undone
    int mWatchedBelow = 0;            // mWatches of this transform and every descendant
    bool mMoveQueued = false;         // on the world's queue of watched movers
    static inline uint64_t sMoveClock = 0;
    static inline uint64_t sFlagClock = 0;  // calls of setHasChanged(true)
};
