#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/data/GameShell.h"

/// A shell double: remote values from a JSON object, a settable app tag, and a record
/// of the A/B draws and analytics the data layer asks for.
class FakeShell final : public Component, public GameShell {
public:
    FakeShell() { GameShell::Register(this); }

    nlohmann::json remote = nlohmann::json::object();
    std::string tag = "android_share";
    std::vector<std::vector<int>> abDraws;
    std::vector<std::pair<std::string, std::optional<EventParameters>>> events;
    Event<> completed;
    Event<> clicked;

    float GetRemoteFloat(const std::string& key, float d) override {
        const auto it = remote.find(key);
        return it != remote.end() && it->is_number_float() ? it->get<float>() : d;
    }
    bool GetRemoteBool(const std::string& key, bool d) override {
        const auto it = remote.find(key);
        return it != remote.end() && it->is_boolean() ? it->get<bool>() : d;
    }
    int32_t GetRemoteInt(const std::string& key, int32_t d) override {
        const auto it = remote.find(key);
        return it != remote.end() && it->is_number_integer() ? it->get<int32_t>() : d;
    }
    std::string GetRemoteString(const std::string& key, const std::string& d) override {
        const auto it = remote.find(key);
        return it != remote.end() && it->is_string() ? it->get<std::string>() : d;
    }
    std::string appTag() override { return tag; }
    std::string abt;  // the A/B label analytics carry
    std::string abtValue() override { return abt; }
    void AnalyticsCustom(const std::string& name, const std::optional<EventParameters>& p) override {
        events.emplace_back(name, p);
    }
    std::vector<std::string> tokens;  // of the events sent with an attribution token, in order
    void AnalyticsCustomWithEventToken(const std::string& name, const std::string& token) override {
        tokens.push_back(token);
        GameShell::AnalyticsCustomWithEventToken(name, token);
    }
    void SetABTestWithWeights(const std::vector<int>& weights) override { abDraws.push_back(weights); }
    Event<>& remoteParamsCompleted() override { return completed; }
    Event<>& adWasClicked() override { return clicked; }

    // Rating, toasts and the popup the hub opens.
    Channel shellChannel = Channel::AndroidPlain;
    bool canRateInGame = false;
    bool likesTheGame = false;  // the stand-in rating popup's answer
    int ratePanelsOpened = 0;
    int inGameReviews = 0;
    int storePageVisits = 0;
    std::vector<std::string> tips;
    Channel channel() override { return shellChannel; }
    bool CanRateInGame() override { return canRateInGame; }
    void RateInGame() override { ++inGameReviews; }
    void RateByUrl() override { ++storePageVisits; }
    void ShowTips(const std::string& text, float, int, float) override { tips.push_back(text); }
    void OpenRatePanel(std::function<void(bool)> choice) override {
        ++ratePanelsOpened;
        choice(likesTheGame);
    }

    // The ad layer, answered by hand: the gates' requests are recorded and their
    // completions kept for the test to run. Off unless a test turns it on.
    bool adLayer = false;
    bool interstitialAllowed = false;
    std::vector<ZelvadOpportunity> interstitials;  // shown, in order
    std::function<void()> interstitialDone;        // the last one's completion
    bool rewardedAvailable = true;
    std::vector<eAdsTag> rewarded;           // asked for, in order
    std::function<void(bool)> rewardedDone;  // the last one's completion
    std::optional<std::string> rewardedMessage;
    bool CanRequestInterstitial(ZelvadOpportunity o) override {
        return adLayer ? interstitialAllowed : GameShell::CanRequestInterstitial(o);
    }
    void ShowInterstitial(ZelvadOpportunity o, std::function<void()> completed) override {
        if (!adLayer) return GameShell::ShowInterstitial(o, std::move(completed));
        interstitials.push_back(o);
        interstitialDone = std::move(completed);
    }
    bool IsRewardedAvailable() override {
        return adLayer ? rewardedAvailable : GameShell::IsRewardedAvailable();
    }
    bool rewardedThrows = false;  // starting the video fails with std::runtime_error
    void ShowRewarded(eAdsTag tag, std::function<void(bool)> completed) override {
        if (!adLayer) return GameShell::ShowRewarded(tag, std::move(completed));
        if (rewardedThrows) throw std::runtime_error("the video did not start");
        rewarded.push_back(tag);
        rewardedDone = std::move(completed);
    }
    std::vector<eAdsTag> natives;                  // shown, in order
    std::vector<const Transform*> nativeReleases;  // owners released, in order
    void ShowNative(eAdsTag tag, Transform* owner) override {
        if (!adLayer) return GameShell::ShowNative(tag, owner);
        natives.push_back(tag);
    }
    void HideNative(Transform* owner) override {
        if (!adLayer) return GameShell::HideNative(owner);
        nativeReleases.push_back(owner);
    }
    std::optional<std::string> RewardedLastMessage() override {
        return adLayer ? rewardedMessage : GameShell::RewardedLastMessage();
    }
};
