#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ads/AdMediationSdk.h"
#include "platform/display/DisplayBridge.h"

/// Records a rewarded video's callbacks as words: "error:20001", "shown", "closed", "verified:1", "clicked".
class RecordingListener final : public RewardedVideoListener {
public:
    void OnError(const std::optional<AdError>& error) override {
        log.push_back("error:" + (error ? error->code : std::string("none")));
    }
    void OnShown() override { log.push_back("shown"); }
    void OnClosed() override { log.push_back("closed"); }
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

/// A fresh folder under the system's temp folder, removed with the object.
class TempFolder {
public:
    TempFolder() {
        static int sCount = 0;
        mPath = std::filesystem::temp_directory_path() /
                ("motobrawl_platform_" + std::to_string(::getpid()) + "_" + std::to_string(++sCount));
        std::filesystem::remove_all(mPath);
        std::filesystem::create_directories(mPath);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    const std::filesystem::path& path() const { return mPath; }

private:
    std::filesystem::path mPath;
};
