#pragma once
#include <btBulletDynamicsCommon.h>
#include <vector>

/// The lists a shape cast fills: what it may hit, in the broadphase's walk, and every hit the
/// narrow phase reported. A world keeps one between casts, so its casts of a frame (dozens: the
/// rivals' radars, the walkers' and vehicles' look-aheads) reuse the storage instead of
/// allocating it each time. A cast calls no code of ours that could cast again, so one is enough.
struct ShapeCastScratch {
    struct Candidate {
        btCollisionObject* object;
        int order;          // place in the broadphase's walk
        btScalar earliest;  // no hit on it can come sooner
    };
    struct Hit {
        int order, sequence;
        btCollisionWorld::LocalConvexResult result;
        btCollisionWorld::LocalShapeInfo shape;
        bool hasShape, normalInWorldSpace;
    };

    std::vector<Candidate> candidates;
    std::vector<Hit> hits;
};
