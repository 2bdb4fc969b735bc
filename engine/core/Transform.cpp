/*
 * Keeps a tree of poses whose world values are worked out on demand. Pose setters store local
 * values and end in Moved, which stamps the node from a global clock, marks it and its descendants
 * dirty and queues it if anything at or below it is watched; world getters go through Recompute,
 * which brings the ancestors up to date first. Tree edits must keep the child lists, the World's
 * root lists and the watched counts of the ancestors in step. The clocks are shared by all
 * transforms without locking, so use them from one thread.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace {
float SafeDivide(float a, float b) {
    // A parent axis scaled to zero can't be divided out; 0 is stored instead of an infinity or
    // NaN.
    return b != 0.0f ? a / b : 0.0f;
}
}  // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == mParent) return;
    // IsChildOf counts the node itself, so this also stops a transform from becoming its own
    // parent. A cycle would make the upward walks endless.
    if (parent && parent->IsChildOf(*this)) {
        Log::Warning("[Scene] cannot parent \"{}\" under its own descendant \"{}\"; left where it was",
                     name(), parent->name());
        return;
    }
    // Read before detaching, while the old ancestors still take part in the world pose.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();
    const Transform* oldParent = mParent;

    World& w = world();
    DetachFromParent();
    mParent = parent;
    if (parent) {
        parent->mChildren.push_back(this);
        // DetachFromParent took this count off the old ancestors; the new ones must gain the same
        // number.
        if (mWatchedBelow > 0) parent->AddWatchedBelow(mWatchedBelow);
        w.SetSceneRecursive(object(), parent->object().mScene);
    } else {
        w.AddRoot(object(), *object().mScene);
    }

    if (worldPositionStays) {
        if (parent) {
            mLocalPosition = parent->InverseTransformPoint(worldPosition);
            // World is parent times local, so local is the parent's inverse times world. Scale
            // works per axis: a world scale of 6 under a parent scale of 2 becomes 3.
            mLocalRotation = parent->rotation().Inverse() * worldRotation;
            const Vec3 ps = parent->lossyScale();
            mLocalScale = Vec3(SafeDivide(worldScale.x, ps.x), SafeDivide(worldScale.y, ps.y),
                               SafeDivide(worldScale.z, ps.z));
        } else {
            mLocalPosition = worldPosition;
            mLocalRotation = worldRotation;
            mLocalScale = worldScale;
        }
    }
    // Needed even when the local values were kept, because new ancestors change the world pose.
    // RefreshActive can run component callbacks, so it waits until links and pose are settled.
    Moved();
    w.RefreshActive(object());
    OnParentChanged(oldParent, worldPositionStays);
}

void Transform::DetachFromParent() {
    if (mParent) {
        // The walk up starts at mParent, so the counts must come off before the link is cut.
        if (mWatchedBelow > 0) mParent->AddWatchedBelow(-mWatchedBelow);
        auto& siblings = mParent->mChildren;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        mParent = nullptr;
    } else {
        world().RemoveRoot(object());
    }
}

// Puts this transform exactly where `old` was. The parent's entry is replaced in place, which
// keeps the sibling order; a root needs no such edit, as root lists hold objects and not
// transforms. `old` is left without links, children or watches.
void Transform::TakeOver(Transform& old) {
    mLocalPosition = old.mLocalPosition;
    mLocalRotation = old.mLocalRotation;
    mLocalScale = old.mLocalScale;
    mParent = old.mParent;
    if (mParent) std::replace(mParent->mChildren.begin(), mParent->mChildren.end(), &old, this);
    mChildren = std::move(old.mChildren);
    old.mChildren.clear();
    old.mParent = nullptr;
    for (Transform* child : mChildren)
        child->mParent = this;
    // The watches move with the node: the ancestors' counts already hold them.
    mWatches = old.mWatches;
    mWatchedBelow = old.mWatchedBelow;
    old.mWatches = old.mWatchedBelow = 0;
    // The queue holds raw pointers, so the entry is pointed at this node instead of being left on
    // `old`.
    if (old.mMoveQueued) {
        std::replace(world().mMovedWatched.begin(), world().mMovedWatched.end(), &old, this);
        old.mMoveQueued = false;
        mMoveQueued = true;
    }
    // Our own flags start dirty, so the plain mark would stop here: the children may be clean.
    mMovedAt = ++sMoveClock;
    MarkSubtreeDirty();
    QueueMove();
}

int Transform::GetSiblingIndex() const {
    if (mParent) {
        const auto& list = mParent->mChildren;
        auto it = std::find(list.begin(), list.end(), this);
        return int(it - list.begin());
    }
    const auto& roots = object().scene().roots();
    auto it = std::find(roots.begin(), roots.end(), &object());
    return it == roots.end() ? 0 : int(it - roots.begin());
}

// The index counts places after the node itself is taken out: in [A, B, C], moving A to 1 gives
// [B, A, C]. Values out of range clamp to the ends.
void Transform::SetSiblingIndex(int index) {
    if (!mParent) {
        world().MoveRoot(object(), index);
        OnHierarchyChanged();
        return;
    }
    auto& list = mParent->mChildren;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
    OnHierarchyChanged();
}

void Transform::SetAsLastSibling() {
    // Both indices lie past the end once this node is taken out, and the clamp turns them into the
    // last place.
    SetSiblingIndex(mParent ? int(mParent->mChildren.size()) : 1 << 30);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->mParent)
        t = t->mParent;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->mParent)
        if (t == &ancestor) return true;
    return false;
}

// Takes the first child matching each name and doesn't back up: with two children called "A",
// "A/B" looks only under the first. Empty parts are skipped, so "A//B" equals "A/B", and a path
// without names gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (const Transform* child : at->mChildren)
            if (child->name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

Transform* Transform::FindDescendant(std::string_view name, bool includeInactive) const {
    // Direct children are all compared before going deeper. With children B (holding an X) and X,
    // this returns the direct X, while FindDepthFirst returns the one in B.
    for (Transform* child : mChildren)
        if ((includeInactive || child->object().activeInHierarchy()) && child->name() == name) return child;
    for (Transform* child : mChildren) {
        if (!includeInactive && !child->object().activeInHierarchy()) continue;
        if (Transform* found = child->FindDescendant(name, includeInactive)) return found;
    }
    return nullptr;
}

Transform* Transform::FindDepthFirst(std::string_view name, bool includeInactive) const {
    for (Transform* child : mChildren) {
        // Skipping an inactive child skips its whole subtree.
        if (!includeInactive && !child->object().activeInHierarchy()) continue;
        if (child->name() == name) return child;
        if (Transform* found = child->FindDepthFirst(name, includeInactive)) return found;
    }
    return nullptr;
}

void Transform::setLocalPosition(const Vec3& p) {
    mLocalPosition = p;
    Moved();
}

void Transform::setLocalRotation(const Quat& r) {
    mLocalRotation = r.Normalized();
    Moved();
}

void Transform::setLocalScale(const Vec3& s) {
    mLocalScale = s;
    Moved();
}

Vec3 Transform::position() const {
    const Mat4& m = localToWorldMatrix();
    // The fourth column holds the translation.
    return Vec3(m(0, 3), m(1, 3), m(2, 3));
}

void Transform::setPosition(const Vec3& p) {
    mLocalPosition = mParent ? mParent->InverseTransformPoint(p) : p;
    Moved();
}

Quat Transform::rotation() const {
    Recompute();
    return mWorldRotation;
}

void Transform::setRotation(const Quat& r) {
    mLocalRotation = (mParent ? mParent->rotation().Inverse() * r : r).Normalized();
    Moved();
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& r) {
    setPosition(p);
    setRotation(r);
}

void Transform::SetLocalPositionAndRotation(const Vec3& p, const Quat& r) {
    mLocalPosition = p;
    mLocalRotation = r.Normalized();
    Moved();
}

Vec3 Transform::lossyScale() const {
    Vec3 s = mLocalScale;
    for (const Transform* t = mParent; t; t = t->mParent)
        s = Vec3::Scale(s, t->mLocalScale);
    return s;
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
    const Vec3 forward = worldPoint - position();
    // Closer than a millionth of a unit there is no usable direction, so the rotation stays as it
    // is.
    if (forward.SqrMagnitude() < 1e-12f) return;
    setRotation(Quat::LookRotation(forward, worldUp));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
    const Quat q = Quat::FromEuler(eulerDegrees);
    // Multiplying on the right turns about the node's own axes, on the left about the world's.
    if (space == Space::Self)
        setLocalRotation(mLocalRotation * q);
    else
        setRotation(q * rotation());
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
    const Quat q = Quat::AngleAxis(degrees, axis);
    if (space == Space::Self)
        setLocalRotation(mLocalRotation * q);
    else
        setRotation(q * rotation());
}

void Transform::RotateAround(const Vec3& worldPoint, const Vec3& axis, float degrees) {
    const Quat q = Quat::AngleAxis(degrees, axis);
    // Swings the offset from the pivot: from (1, 0, 0), a half turn about y through the origin
    // lands on (-1, 0, 0). The orientation then takes the same turn.
    setPosition(worldPoint + q * (position() - worldPoint));
    setRotation(q * rotation());
}

void Transform::Translate(const Vec3& offset, Space space) {
    // Self applies rotation without scale, so an offset of length 2 moves 2 world units however
    // the node is scaled.
    setPosition(position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

const Mat4& Transform::localToWorldMatrix() const {
    Recompute();
    return mLocalToWorld;
}

bool Transform::MovedSince() const {
    for (const Transform* t = this; t; t = t->mParent)
        if (t->mMovedAt > mClearedAt) return true;
    // Nothing up to now touched us, so the next check only needs moves from now on.
    mClearedAt = sMoveClock;
    return false;
}

void Transform::setHasChanged(bool v) {
    mChangeFlagged = v;
    // Flagging isn't a move, so it has its own clock; changeClock adds the two and grows either
    // way.
    if (v) ++sFlagClock;
    // Clearing also covers moves made so far by ancestors: with the mark at 7, an ancestor stamped
    // 5 no longer counts, but one stamped 9 later does.
    if (!v) mClearedAt = sMoveClock;
    if (v) QueueMove();
}

void Transform::Moved() {
    // Stamped even when the node is already dirty: MarkDirty stops early then, but hasChanged must
    // still see this move.
    mMovedAt = ++sMoveClock;
    MarkDirty();
    QueueMove();
}

void Transform::Watch() {
    ++mWatches;
    AddWatchedBelow(1);
    // Its pose may never have been read by the watcher: the first look must come.
    QueueMove();
}

void Transform::Unwatch() {
    if (mWatches == 0) return;
    --mWatches;
    AddWatchedBelow(-1);
}

void Transform::AddWatchedBelow(int delta) {
    // Each node's count covers its whole subtree, which lets QueueMove and CollectWatched pass
    // over unwatched branches without entering them.
    for (Transform* t = this; t; t = t->mParent) {
        t->mWatchedBelow += delta;
        // Nothing below is watched any more, so nothing may stay queued for it (and a destroyed
        // node must not be left on the queue).
        if (t->mWatchedBelow == 0) t->DropQueuedMove();
    }
}

void Transform::EnqueueMove() {
    mMoveQueued = true;
    world().mMovedWatched.push_back(this);
}

void Transform::DropQueuedMove() {
    if (!mMoveQueued) return;
    mMoveQueued = false;
    std::erase(world().mMovedWatched, this);
}

void Transform::CollectWatched(std::vector<Transform*>& out) {
    if (mWatches > 0) out.push_back(this);
    for (Transform* child : mChildren)
        if (child->mWatchedBelow > 0) child->CollectWatched(out);
}

void Transform::TakeMovedWatched(World& world, std::vector<Transform*>& out) {
    std::vector<Transform*>& queue = world.mMovedWatched;
    // With the flags lowered, the next move of these nodes can queue them again.
    for (Transform* t : queue)
        t->mMoveQueued = false;
    for (Transform* t : queue)
        t->CollectWatched(out);
    queue.clear();
}

void Transform::MarkDirty() {
    // Already dirty means the whole subtree is: moving twice between reads walks it once.
    if (mDirty) return;
    MarkSubtreeDirty();
}

void Transform::MarkSubtreeDirty() {
    // Ignores this node's own flag, but the children go through MarkDirty and stop at branches
    // already dirty.
    mDirty = true;
    for (Transform* child : mChildren)
        child->MarkDirty();
}

void Transform::Recompute() const {
    if (!mDirty) return;
    const Mat4 local = Mat4::TRS(mLocalPosition, mLocalRotation, mLocalScale);
    if (mParent) {
        // Asking the parent recomputes it first if needed, so a clean node has clean ancestors.
        // MarkDirty's early stop depends on that rule.
        mLocalToWorld = mParent->localToWorldMatrix() * local;
        // Rotation is kept apart from the matrix, where scale is mixed in; normalising stops
        // rounding errors from growing down the chain.
        mWorldRotation = (mParent->rotation() * mLocalRotation).Normalized();
    } else {
        mLocalToWorld = local;
        mWorldRotation = mLocalRotation;
    }
    mDirty = false;
}
