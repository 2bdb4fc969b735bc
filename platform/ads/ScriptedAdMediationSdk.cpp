/*
 * Answers ad calls from a script instead of playing anything. Each call is recorded first, then
 * takes the next scripted answer or the default, and either throws at once or hands its callbacks
 * to mDelivery. A video's steps run as a chain in which each step schedules the one after it, and
 * Apply turns a step into the matching listener callback.
 */
#include "platform/ads/ScriptedAdMediationSdk.h"

#include <stdexcept>

ScriptedAdMediationSdk::VideoAnswer ScriptedAdMediationSdk::VideoAnswer::Rewarded() {
    return VideoAnswer{}.Then(Step::Shown()).Then(Step::Verified()).Then(Step::Closed());
}

ScriptedAdMediationSdk::VideoAnswer ScriptedAdMediationSdk::VideoAnswer::ClosedWithoutReward() {
    return VideoAnswer{}.Then(Step::Shown()).Then(Step::Closed());
}

// The error is the only step: the video is never reported as shown or closed.
ScriptedAdMediationSdk::VideoAnswer ScriptedAdMediationSdk::VideoAnswer::Failing(std::string code) {
    return VideoAnswer{}.Then(Step::Error(std::move(code)));
}

void ScriptedAdMediationSdk::Initialize(const AdMediationConfig& config, SuccessCallback onSuccess,
                                        FailureCallback onFailure) {
    mInitCalls.push_back(config);
    // Taken after the call is recorded, so a call scripted to throw still uses up its answer and
    // shows in initCalls.
    const InitAnswer answer = Next(mInit, mInitDefault);
    if (answer.kind == InitAnswer::Kind::Throw) throw std::runtime_error("scripted initialisation exception");
    mDelivery.Deliver(answer.timing, [this, answer, onSuccess, onFailure] {
        switch (answer.kind) {
        case InitAnswer::Kind::Success:
            mInitialized = true;
            if (onSuccess) onSuccess(AdInitResult{true});
            break;
        // The success callback runs, but mInitialized keeps its earlier value.
        case InitAnswer::Kind::Unsuccessful:
            if (onSuccess) onSuccess(AdInitResult{false});
            break;
        case InitAnswer::Kind::Fail:
            if (onFailure) onFailure(answer.error);
            break;
        case InitAnswer::Kind::FailWithoutError:
            if (onFailure) onFailure(std::nullopt);
            break;
        // Not reached, since this kind has already thrown above; the case completes the switch.
        case InitAnswer::Kind::Throw:
            break;
        }
    });
}

void ScriptedAdMediationSdk::LoadAndShowRewarded(const RewardedRequest& request,
                                                 std::weak_ptr<RewardedVideoListener> listener) {
    mRequests.push_back(request);
    const VideoAnswer answer = Next(mVideo, mVideoDefault);
    if (answer.throwOnCall) throw std::runtime_error("scripted show exception");
    // Set after the throw check, so a throwing call leaves Emit pointed at the previous video's
    // listener.
    mLastListener = listener;
    // Each step is timed from the previous one, so "next frame" steps land one frame apart.
    auto chain = std::make_shared<std::function<void(size_t)>>();
    *chain = [this, answer, listener, weakChain = std::weak_ptr(chain)](size_t i) {
        if (i >= answer.steps.size()) return;
        // The function refers to itself weakly, as a strong reference would be a cycle that never
        // frees it. The queued answer holds the strong one, which keeps the chain alive after
        // LoadAndShowRewarded returns and until its last step has run.
        mDelivery.Deliver(answer.steps[i].second, [answer, listener, i, chain = weakChain.lock()] {
            Apply(answer.steps[i].first, listener);
            if (chain) (*chain)(i + 1);
        });
    };
    (*chain)(0);
}

// Runs at once and beside the script: steps still waiting in the chain are neither skipped nor
// moved.
void ScriptedAdMediationSdk::Emit(const Step& step) {
    Apply(step, mLastListener);
}

void ScriptedAdMediationSdk::Apply(const Step& step, const std::weak_ptr<RewardedVideoListener>& listener) {
    auto l = listener.lock();
    if (!l) return;  // the caller is gone: the answer lands nowhere
    switch (step.kind) {
    case Step::Kind::Error:
        l->OnError(step.error);
        break;
    case Step::Kind::ErrorWithoutObject:
        l->OnError(std::nullopt);
        break;
    case Step::Kind::Shown:
        l->OnShown();
        break;
    case Step::Kind::Closed:
        l->OnClosed();
        break;
    case Step::Kind::Verified:
        l->OnRewardVerified(RewardVerifyData{step.verified});
        break;
    case Step::Kind::VerifiedWithoutData:
        l->OnRewardVerified(std::nullopt);
        break;
    case Step::Kind::Clicked:
        l->OnClicked();
        break;
    }
}
