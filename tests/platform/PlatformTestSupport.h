/*
 * Shared listeners that write each callback down as a short string, so a test can compare a whole
 * sequence, order included, with one expected vector. They append without a lock, so callbacks
 * must not arrive from several threads at once.
 */
#pragma once
#include "support/TempFolder.h"
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ads/AdMediationSdk.h"
#include "platform/display/DisplayBridge.h"

/// Records a rewarded video's callbacks as words: "error:20001", "shown", "closed", "verified:1", "clicked".
class RecordingListener final : public RewardedVideoListener {
public:
    // A missing error becomes "error:none", which keeps it distinct from an error with a code.
    void OnError(const std::optional<AdError>& error) override {
        log.push_back("error:" + (error ? error->code : std::string("none")));
    }
    void OnShown() override { log.push_back("shown"); }
    void OnClosed() override { log.push_back("closed"); }
    // Missing data gives "verified:none", apart from "verified:0" for data that says no.
    void OnRewardVerified(const std::optional<RewardVerifyData>& data) override {
        log.push_back(data ? (data->verified ? "verified:1" : "verified:0") : "verified:none");
    }
    void OnClicked() override { log.push_back("clicked"); }
    std::vector<std::string> log;
};

/// Records display bridge events as "token kind code".
class RecordingBridgeCallback final : public DisplayBridgeCallback {
public:
    void OnEvent(int64_t token, const std::string& kind, int code, const std::string&) override {
        log.push_back(std::to_string(token) + " " + kind + " " + std::to_string(code));
    }
    std::vector<std::string> log;
};
