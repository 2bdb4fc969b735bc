#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

class GameWorldMap;
class RigidBody;
class SceneObject;

/// A rider's motorcycle as the world sees it: ranked by the map, started, stopped and frozen
/// with the match, and unregistered from its map when destroyed. This is the least form the
/// world needs; the driving, combat and rival behaviour fill it in place.
class Motorcycle : public Component {
public:
    int32_t rank = 0;                // 0 for the leader; written by the map's ranking
    Ref<GameWorldMap> gameWorldMap;  // the map it was created with
    float roadHeading = 0.0f;        // degrees: heading of the road under the motorcycle

    /// (victim, aggressor, combo): every hit this motorcycle takes, absorbed ones too.
    Event<Motorcycle*, Motorcycle*, int32_t> onBeAttacked;

    /// Null until the body is built, and after it is removed.
    RigidBody* body() const;
    bool isPlaying() const { return mIsPlaying; }
    bool isFrozen() const { return mFrozen; }

    virtual void Play();
    virtual void Stop();
    /// Nothing when unchanged; freezing keeps the body's motion to give it back on unfreezing.
    virtual void FreezeMatch(bool freeze);

    void OnDestroy() override;

    /// The stand-in body's box.
    static constexpr float sBodyHeight = 1.2f;  // metres
    static constexpr float sBodyLength = 2.0f;  // metres
    static constexpr float sBodyWidth = 1.0f;   // metres

protected:
    /// An object at the world position on the Motor layer, with the model at `modelPath` (a
    /// primitive box when it does not load), a rigid body and a box collider. The body
    /// neither falls nor turns by itself: until the driving model exists, whoever moves a
    /// rider moves it directly.
    static SceneObject* CreateBody(const std::string& name, const std::string& modelPath,
                                   const Vec3& position);
    void TakeBody();

    Ref<RigidBody> mBody;
    bool mIsPlaying = false;
    bool mFrozen = false;
    Vec3 mFrozenVelocity;
    Vec3 mFrozenAngularVelocity;
};
