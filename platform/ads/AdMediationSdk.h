#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/common/Secret.h"

/// The media credentials of the ad-mediation SDK. mediaKey is a credential.
struct AdMediationConfig {
    int64_t mediaId = 0;
    std::string mediaName;
    Secret mediaKey;
    bool debug = false;
};

struct AdInitResult {
    bool success = false;
};

/// An SDK error; its code is text (a number in decimal, as a rule).
struct AdError {
    std::string code;
    std::string message;
};

/// One rewarded-video request.
struct RewardedRequest {
    int64_t spaceId = 0;
    std::string userId;
    std::string rewardName;
    int rewardAmount = 0;
    std::string extra1;  // the first extra text field
};

struct RewardVerifyData {
    bool verified = false;
};

/// What the SDK tells about one rewarded video, on the main thread.
class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    /// No error object is possible.
    virtual void OnError(const std::optional<AdError>& error) = 0;
    virtual void OnShown() = 0;
    virtual void OnClosed() = 0;
    /// No data is possible.
    virtual void OnRewardVerified(const std::optional<RewardVerifyData>& data) = 0;
    virtual void OnClicked() = 0;
};

/// The ad-mediation SDK that plays rewarded videos. Main thread; every callback
/// arrives on the main thread, never inside the call that caused it.
class AdMediationSdk {
public:
    using SuccessCallback = std::function<void(const AdInitResult&)>;
    /// No error object is possible.
    using FailureCallback = std::function<void(const std::optional<AdError>&)>;

    virtual ~AdMediationSdk() = default;
    /// May throw.
    virtual void Initialize(const AdMediationConfig& config, SuccessCallback onSuccess,
                            FailureCallback onFailure) = 0;
    virtual bool IsInitialized() const = 0;
    /// Loads and shows a rewarded video. The SDK holds the listener weakly: a
    /// listener that is gone gets nothing. May throw.
    virtual void LoadAndShowRewarded(const RewardedRequest& request,
                                     std::weak_ptr<RewardedVideoListener> listener) = 0;
};
