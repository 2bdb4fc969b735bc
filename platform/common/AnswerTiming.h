#pragma once

/// When a stand-in answers a call. Desktop simulations answer on the next frame
/// (or after a short real-time delay in a window); the scripted doubles take any
/// of these, so a test can produce late, missing, doubled and cross-thread answers.
struct AnswerTiming {
    enum class Mode {
        Inline,       // inside the call: what a badly behaved SDK does
        Frames,       // at the start of the frame `frames` frames from now (1 = next frame)
        RealSeconds,  // once real time has moved on by `seconds`
        Never,        // held back until the test releases it (a late answer) or forever
        Thread,       // from a worker thread, at once
    };

    Mode mode = Mode::Frames;
    int frames = 1;
    double seconds = 0;  // real seconds, for RealSeconds
    int times = 1;       // 2 = the answer arrives twice

    static AnswerTiming Inline() { return {Mode::Inline}; }
    static AnswerTiming NextFrame() { return {Mode::Frames, 1}; }
    static AnswerTiming AfterFrames(int n) { return {Mode::Frames, n < 1 ? 1 : n}; }
    static AnswerTiming AfterRealSeconds(double s) { return {Mode::RealSeconds, 1, s}; }
    static AnswerTiming Never() { return {Mode::Never}; }
    static AnswerTiming FromThread() { return {Mode::Thread}; }
    AnswerTiming Twice() const {
        AnswerTiming t = *this;
        t.times = 2;
        return t;
    }
};
