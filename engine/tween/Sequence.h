#pragma once
#include <functional>
#include <vector>

#include "engine/tween/Tween.h"

/// Tweens and callbacks laid out on one timeline and played as a single tween: its loops,
/// delay, id and time mode apply to the whole. Nested tweens read their start values when
/// the timeline first reaches them. Sequences ease linearly unless told otherwise.
class Sequence final : public Tween {
public:
    Sequence();

    /// Places `child` (owned by the same runner) at `atSeconds` on the timeline.
    void Insert(float atSeconds, Tween& child);
    void InsertCallback(float atSeconds, std::function<void()> callback);
    /// Moves everything later by `seconds`.
    void Prepend(float seconds);
    /// Lengthens the timeline by `seconds` of nothing.
    void Extend(float seconds) { mDuration += seconds; }
    /// Start time of the most recently placed tween; Join puts the next one beside it.
    float lastStart() const { return mLastStart; }

    template <class F> void ForEachChild(F&& f) const {
        for (const Item& item : mItems)
            if (item.tween) f(*item.tween);
    }

protected:
    void Apply(double t, int loop) override;
    void OnRewound() override;

private:
    // Rounding of the loop arithmetic must not make a frame that ends on a callback miss it.
    static constexpr double sTimeSlack = 1e-6;  // seconds

    struct Item {
        float start = 0.0f;  // seconds on the timeline
        Tween* tween = nullptr;
        std::function<void()> callback;
        float end() const { return tween ? start + float(tween->FullDuration()) : start; }
    };

    void Drive(double from, double to);
    void RewindChildren();

    std::vector<Item> mItems;   // sorted by start; equal starts in the order placed
    double mTimePlayed = -1.0;  // timeline seconds last applied; -1 before the first
    int mLastLoop = 0;
    float mLastStart = 0.0f;
};
