#pragma once

/// The frame clocks. Scaled time stops at time scale 0; unscaled time and real
/// time never do. Headless hosts feed a fixed frame time so runs repeat; tests
/// move any clock by hand through Advance*.
class Clock {
public:
    static constexpr float sFixedStep = 0.02f;        // seconds of scaled time
    static constexpr float sMaxDeltaTime = 1.0f / 3;  // a long stall counts as this much scaled time

    float time() const { return mInFixedStep ? mFixedTime : float(mTime); }
    /// Inside a physics step this is the fixed step, as physics callbacks expect.
    float deltaTime() const { return mInFixedStep ? sFixedStep : mDeltaTime; }
    float unscaledTime() const { return float(mUnscaledTime); }
    float unscaledDeltaTime() const { return mUnscaledDeltaTime; }
    double realtimeSinceStartup() const { return mRealTime; }
    float fixedDeltaTime() const { return sFixedStep; }
    float fixedTime() const { return mFixedTime; }
    int frameCount() const { return mFrameCount; }
    float timeScale() const { return mTimeScale; }
    void setTimeScale(float scale) { mTimeScale = scale < 0 ? 0 : scale; }
    bool inFixedStep() const { return mInFixedStep; }

    /// Scaled seconds as a double, for schedulers that compare long runs exactly.
    double timeExact() const { return mTime; }
    double unscaledTimeExact() const { return mUnscaledTime; }

    /// Starts a frame after `unscaledDelta` seconds; returns the scaled delta.
    float BeginFrame(double unscaledDelta);
    /// Moves real time alone (a test skipping a 20 s wait, a host reading a real clock).
    void AdvanceRealTime(double seconds) { mRealTime += seconds; }
    void SetRealTime(double seconds) { mRealTime = seconds; }

    // Driven by the frame loop around each physics step.
    void EnterFixedStep() { mInFixedStep = true; }
    void ExitFixedStep() {
        mInFixedStep = false;
        mFixedTime += sFixedStep;
    }

private:
    double mTime = 0;
    double mUnscaledTime = 0;
    double mRealTime = 0;
    float mFixedTime = 0;
    float mDeltaTime = 0;
    float mUnscaledDeltaTime = 0;
    float mTimeScale = 1;
    int mFrameCount = 0;
    bool mInFixedStep = false;
};
