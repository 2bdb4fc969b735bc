#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/WorldService.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenId.h"

class EngineObject;
class Sequence;
class World;

/// The world's tweens: owns them and advances them in the frame's tween stage (after delayed
/// calls), scaled ones by the scaled delta and unscaled ones by the unscaled delta. Killing or
/// creating tweens from inside a tween's callback is safe: killed tweens are freed after the
/// stage, and tweens made during it first move in the next frame.
class TweenRunner final : public WorldService {
public:
    /// Held while code that may fire tween callbacks runs: a tween killed from a
    /// callback is freed only when the outermost scope ends, never under its own code.
    class Scope {
    public:
        explicit Scope(TweenRunner& runner) : mRunner(runner) { ++runner.mDepth; }
        ~Scope() {
            if (--mRunner.mDepth == 0 && mRunner.mNeedsCompact) mRunner.Compact();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TweenRunner& mRunner;
    };

    explicit TweenRunner(World& world);
    ~TweenRunner() override;

    /// Takes ownership; the tween first moves in the next tween stage.
    TweenHandle Add(std::unique_ptr<Tween> tween);
    /// Null for a tween that has been killed (or never existed).
    Tween* Find(uint32_t slot, uint64_t serial) const;
    /// Nests `child` in `parent`: from now on only the parent moves it. False (with a warning)
    /// for a child that has started, is nested already, is the parent, or a parent that has started.
    bool Nest(Tween& child, Sequence& parent);

    /// One tween stage; seconds of scaled and unscaled time since the last.
    void Update(float scaledSeconds, float unscaledSeconds);

    /// Stops a top-level tween for good; `complete` first jumps it to its end (firing complete).
    void Kill(Tween& tween, bool complete = false);

    // Group control of top-level tweens; each returns how many tweens it touched. A scene
    // object as target also matches the tweens of its components.
    int Kill(const TweenId& id, bool complete = false);
    int KillTarget(const EngineObject& target, bool complete = false);
    int KillAll(bool complete = false);
    int Pause(const TweenId& id);
    int PauseTarget(const EngineObject& target);
    int PauseAll();
    int Play(const TweenId& id);
    int PlayTarget(const EngineObject& target);
    int PlayAll();
    int Complete(const TweenId& id);
    int CompleteTarget(const EngineObject& target);
    int CompleteAll();
    int Restart(const TweenId& id);
    int RestartTarget(const EngineObject& target);
    int RestartAll();
    /// True while a live top-level tween with this id (or target) is playing or paused.
    bool IsTweening(const TweenId& id) const;
    bool IsTweeningTarget(const EngineObject& target) const;

    /// Live top-level tweens.
    size_t activeCount() const;

private:
    struct Slot {
        std::unique_ptr<Tween> tween;
        uint64_t serial = 0;  // 0 = free
    };
    enum class Action { Kill, KillComplete, Pause, Play, Complete, Restart };

    template <class Match> int ForEachTop(Match&& match, Action action);
    void Do(Tween& tween, Action action);
    void MarkKilled(Tween& tween, bool fireKill);
    void Compact();
    void Release(Tween& tween);
    static bool HasTarget(const Tween& tween, const EngineObject& target);

    // Serials never repeat in a run, so a handle kept past its world matches nothing later.
    static inline uint64_t sNextSerial = 1;

    World& mWorld;
    int mHook = 0;
    std::vector<Slot> mSlots;  // slot 0 is never used
    std::vector<uint32_t> mFree;
    std::vector<Tween*> mTop;  // top-level tweens in the order made; owned through mSlots
    int mDepth = 0;            // calls under way that may run tween callbacks; killed tweens wait until 0
    bool mNeedsCompact = false;
};
