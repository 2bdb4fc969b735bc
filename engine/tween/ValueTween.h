#pragma once
#include <cmath>
#include <functional>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"
#include "engine/tween/Tween.h"

/// How each value kind interpolates, adds a relative change and measures a change.
/// Lerp is unclamped so back and elastic eases overshoot.
template <class T> struct TweenValueTraits {
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T Add(const T& a, const T& change) { return a + change; }
    static T Change(const T& from, const T& to) { return to - from; }
    static float Distance(const T& a, const T& b) { return (b - a).Magnitude(); }
};

template <> struct TweenValueTraits<float> {
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static float Add(float a, float change) { return a + change; }
    static float Change(float from, float to) { return to - from; }
    static float Distance(float a, float b) { return std::fabs(b - a); }
};

/// Rounded to the nearest whole number at every step.
template <> struct TweenValueTraits<int> {
    static int Lerp(int a, int b, float t) { return int(std::lround(double(a) + double(b - a) * t)); }
    static int Add(int a, int change) { return a + change; }
    static int Change(int from, int to) { return to - from; }
    static float Distance(int a, int b) { return float(std::abs(b - a)); }
};

/// Along the shorter arc; a relative change is a rotation applied in the start's own frame.
template <> struct TweenValueTraits<Quat> {
    static Quat Lerp(const Quat& a, const Quat& b, float t) { return Quat::SlerpUnclamped(a, b, t); }
    static Quat Add(const Quat& a, const Quat& change) { return (a * change).Normalized(); }
    static Quat Change(const Quat& from, const Quat& to) { return from.Inverse() * to; }
    /// Degrees.
    static float Distance(const Quat& a, const Quat& b) { return Quat::Angle(a, b); }
};

/// Per channel, alpha included.
template <> struct TweenValueTraits<Color> {
    static Color Lerp(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    static Color Add(const Color& a, const Color& c) { return {a.r + c.r, a.g + c.g, a.b + c.b, a.a + c.a}; }
    static Color Change(const Color& f, const Color& t) {
        return {t.r - f.r, t.g - f.g, t.b - f.b, t.a - f.a};
    }
    static float Distance(const Color& a, const Color& b) {
        const Color c = Change(a, b);
        return std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a);
    }
};

/// Tweens a value read and written through a getter and a setter. The start value is read
/// when the tween starts (after its delay); relative makes the given end a change from it.
template <class T> class ValueTween final : public Tween {
public:
    using Traits = TweenValueTraits<T>;
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(Getter getter, Setter setter, T end, float durationSeconds)
        : mGetter(std::move(getter)), mSetter(std::move(setter)), mEndSetting(std::move(end)) {
        mDuration = durationSeconds;
    }

    const T& startValue() const { return mStart; }
    const T& endValue() const { return mEnd; }

protected:
    void Startup() override {
        if (!mFromApplied) {
            mStart = mGetter();
            mEnd = relative() ? Traits::Add(mStart, mEndSetting) : mEndSetting;
        }
        mFirstStart = mStart;
        mFirstEnd = mEnd;
        mLoopBase = 0;
    }

    void Apply(double t, int loop) override {
        if (loopType() == LoopType::Incremental) StepLoops(loop);
        mSetter(Traits::Lerp(mStart, mEnd, EasedTime(t, loop)));
    }

    float ChangeMagnitude() const override { return Traits::Distance(mStart, mEnd); }

    bool MakeFrom() override {
        if (IsStarted()) return false;
        const T current = mGetter();
        mStart = relative() ? Traits::Add(current, mEndSetting) : mEndSetting;
        mEnd = current;
        mFromApplied = true;
        // Shown at once, so the target waits at its from value through the delay.
        mSetter(mStart);
        return true;
    }

private:
    // Each incremental loop starts where the previous ended and adds the same change.
    void StepLoops(int loop) {
        if (loop < mLoopBase) {
            mStart = mFirstStart;
            mEnd = mFirstEnd;
            mLoopBase = 0;
        }
        while (mLoopBase < loop) {
            const T change = Traits::Change(mStart, mEnd);
            mStart = mEnd;
            mEnd = Traits::Add(mEnd, change);
            ++mLoopBase;
        }
    }

    Getter mGetter;
    Setter mSetter;
    T mEndSetting;
    T mStart{};
    T mEnd{};
    T mFirstStart{};
    T mFirstEnd{};
    int mLoopBase = 0;
    bool mFromApplied = false;
};
