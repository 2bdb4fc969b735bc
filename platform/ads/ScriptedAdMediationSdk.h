/*
 * Defines the scripted ad SDK and the small value types its scripts are built from. A test queues
 * InitAnswer and VideoAnswer values, or replaces the defaults, before the code under test makes
 * its calls. Each call consumes one queued answer, and the defaults serve once a queue is empty.
 * Afterwards the test reads the recorded calls, releases held answers or emits single callbacks by
 * hand.
 */
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/ads/AdMediationSdk.h"
#include "platform/common/AnswerDelivery.h"

/// The ad-mediation SDK for tests: records calls and answers as scripted.
class ScriptedAdMediationSdk final : public AdMediationSdk {
public:
    struct InitAnswer {
        // Success is the kind that sets the initialised flag. Fail passes error to the failure
        // callback, and FailWithoutError passes no error object.
        enum class Kind { Success, Unsuccessful, Fail, FailWithoutError, Throw } kind = Kind::Success;
        AdError error;  // Fail
        AnswerTiming timing = AnswerTiming::NextFrame();

        static InitAnswer Success(AnswerTiming t = AnswerTiming::NextFrame()) {
            return {Kind::Success, {}, t};
        }
        /// The success callback with a result that says it did not work.
        static InitAnswer Unsuccessful(AnswerTiming t = AnswerTiming::NextFrame()) {
            return {Kind::Unsuccessful, {}, t};
        }
        static InitAnswer Fail(std::string code, AnswerTiming t = AnswerTiming::NextFrame()) {
            return {Kind::Fail, {std::move(code), "scripted failure"}, t};
        }
        static InitAnswer FailWithoutError(AnswerTiming t = AnswerTiming::NextFrame()) {
            return {Kind::FailWithoutError, {}, t};
        }
        // Carries a default timing that is never used, because Initialize throws before it
        // delivers anything.
        static InitAnswer Throw() { return {Kind::Throw, {}, {}}; }
        // A success that is held back, not one that is missing: ReleaseHeld makes it arrive late
        // and sets the initialised flag.
        static InitAnswer Silent() { return {Kind::Success, {}, AnswerTiming::Never()}; }
    };

    /// One listener callback of a scripted video.
    struct Step {
        enum class Kind { Error, ErrorWithoutObject, Shown, Closed, Verified, VerifiedWithoutData, Clicked };
        Kind kind = Kind::Shown;
        bool verified = true;  // Verified
        AdError error;         // Error
        // Fills all fields whatever the kind; Apply reads verified only for Verified and error
        // only for Error.
        static Step Of(Kind k, bool v = true, AdError e = {}) {
            Step s;
            s.kind = k;
            s.verified = v;
            s.error = std::move(e);
            return s;
        }
        static Step Shown() { return Of(Kind::Shown); }
        static Step Closed() { return Of(Kind::Closed); }
        static Step Clicked() { return Of(Kind::Clicked); }
        // Passing false gives a callback whose data says the reward was not verified, unlike
        // VerifiedWithoutData, which gives no data.
        static Step Verified(bool v = true) { return Of(Kind::Verified, v); }
        static Step VerifiedWithoutData() { return Of(Kind::VerifiedWithoutData); }
        static Step Error(std::string code) {
            return Of(Kind::Error, false, {std::move(code), "scripted error"});
        }
        static Step ErrorWithoutObject() { return Of(Kind::ErrorWithoutObject); }
    };

    /// How one LoadAndShowRewarded call plays out: its steps in order, each at its own timing.
    struct VideoAnswer {
        // Each timing counts from the step before it, the first from the call itself.
        std::vector<std::pair<Step, AnswerTiming>> steps;
        // When set, the call throws and the steps are ignored.
        bool throwOnCall = false;

        /// Shown, reward verified and closed, one frame apart.
        static VideoAnswer Rewarded();
        static VideoAnswer ClosedWithoutReward();
        static VideoAnswer Failing(std::string code);
        // Has no steps, so no callback comes and, unlike the silent InitAnswer, ReleaseHeld has
        // nothing to let go.
        static VideoAnswer Silent() { return {}; }
        static VideoAnswer Throwing() { return {{}, true}; }
        // Returns an extended copy and leaves this answer unchanged, so a common beginning can be
        // reused. Silent().Then(Step::Shown()).Then(Step::Closed(), AnswerTiming::AfterFrames(3))
        // shows the video one frame after the call and closes it three frames later, in frame 4.
        VideoAnswer Then(Step step, AnswerTiming t = AnswerTiming::NextFrame()) const {
            VideoAnswer a = *this;
            a.steps.emplace_back(step, t);
            return a;
        }
    };

    // Good for one call; several queued answers are used in the order they were scripted.
    void ScriptInit(InitAnswer a) { mInit.push_back(std::move(a)); }
    // Replaces the answer for calls that find the queue empty; it is not used up.
    void DefaultInit(InitAnswer a) { mInitDefault = std::move(a); }
    void ScriptVideo(VideoAnswer a) { mVideo.push_back(std::move(a)); }
    void DefaultVideo(VideoAnswer a) { mVideoDefault = std::move(a); }

    /// Sends one callback to the listener of the latest video now (a test driving it by hand).
    void Emit(const Step& step);

    const std::vector<AdMediationConfig>& initCalls() const { return mInitCalls; }
    const std::vector<RewardedRequest>& requests() const { return mRequests; }
    // Runs what is held at this moment and returns how many answers that was. Releasing a video
    // step also schedules the step after it, with its own timing.
    size_t ReleaseHeld() { return mDelivery.ReleaseHeld(); }
    /// Test control of the flag the SDK reports.
    void SetInitialized(bool initialized) { mInitialized = initialized; }

    void Initialize(const AdMediationConfig& config, SuccessCallback onSuccess,
                    FailureCallback onFailure) override;
    bool IsInitialized() const override { return mInitialized; }
    void LoadAndShowRewarded(const RewardedRequest& request,
                             std::weak_ptr<RewardedVideoListener> listener) override;

private:
    static void Apply(const Step& step, const std::weak_ptr<RewardedVideoListener>& listener);
    // With two answers queued, the first two calls take them in order and the third gets a copy of
    // fallback.
    template <class A> static A Next(std::deque<A>& queue, const A& fallback) {
        if (queue.empty()) return fallback;
        A a = std::move(queue.front());
        queue.pop_front();
        return a;
    }

    std::vector<AdMediationConfig> mInitCalls;
    std::vector<RewardedRequest> mRequests;
    std::deque<InitAnswer> mInit;
    std::deque<VideoAnswer> mVideo;
    InitAnswer mInitDefault = InitAnswer::Success();
    VideoAnswer mVideoDefault = VideoAnswer::Rewarded();
    // Weak, so the double does not keep a listener alive that its owner has let go.
    std::weak_ptr<RewardedVideoListener> mLastListener;
    bool mInitialized = false;
    AnswerDelivery mDelivery;  // last: goes first
};
