#pragma once
#include <string>
#include <string_view>

/// The attribution service's event tokens of the install milestones, read at every use from the
/// data asset "Config/AttributionTokens": {"<milestone>": {"AppStoreOverseas", "AppStoreChina",
/// "PublisherAndroid1001" .. "PublisherAndroid1004", "GooglePlay", "default"}} for milestones
/// with a token per channel, {"<milestone>": "<token>"} for those with one token for all. A
/// missing asset or token is warned about and reads empty, which sends the event without a token.
class AttributionTokens {
public:
    AttributionTokens() = delete;

    static constexpr const char* sAssetPath = "Config/AttributionTokens";

    struct ChannelTokens {
        std::string appStoreOverseas;
        std::string appStoreChina;
        std::string publisher1001;
        std::string publisher1002;
        std::string publisher1003;
        std::string publisher1004;
        std::string regionalAndroid;  // the overseas store edition
        std::string defaultToken;
    };

    static ChannelTokens ForChannels(std::string_view milestone);
    /// The one token a milestone uses on every channel.
    static std::string ForAll(std::string_view milestone);
};
