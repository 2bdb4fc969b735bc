#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/Task.h"
#include "game/startup/MoreGameFormat.h"
#include "platform/net/HttpClient.h"

class MoreGameGroup;
class MoreGameViewNative;
class MoreGameViewSplash;
class SceneObject;
class Transform;
class World;

/// The cross-promotion client: asks the maker's server which sites exist ("appLaunch"), keeps
/// one group per site fetching its creative, and reports displays and clicks. The server is
/// named only by the data asset "Config/MoreGame" (or SetServerAddress): an https address, or
/// plain http on this machine; with none the client stays off. Nothing in the game starts it.
/// Lives on the persistent "__moregamemanager__"; its statics start clean with every host.
class MoreGameManager final : public Component {
public:
    using Groups = std::vector<std::pair<std::string, Ref<MoreGameGroup>>>;

    static constexpr const char* sConfigPath = "Config/MoreGame";
    static constexpr const char* sNativeTemplate = "Prefabs/MoreGameNativeTemplate";
    static constexpr const char* sSplashTemplate = "Prefabs/MoreGameSplashTemplate";

    /// The server's address followed by "/api/sdk/v4/"; empty while the client is off.
    static std::string c_UrlHost;
    static const std::string c_ApiAdList;
    static const std::string c_ApiClick;
    static const std::string c_ApiDisplay;
    static const std::string c_ApiAppLaunch;
    /// The protocol version this client speaks; no request carries it.
    static const std::string version;

    /// Makes "__moregamemanager__" with the manager on first use.
    static MoreGameManager* Instance();
    /// Scheme, host and port ("https://promo.example.com"), used instead of the data asset's;
    /// empty goes back to the asset. Checked at the next launch.
    static void SetServerAddress(std::string address);
    /// The parsed device information of the shell; an empty object without one. Throws when the
    /// shell's text is not JSON.
    static nlohmann::ordered_json deviceInfo();

    void Setup(const std::string& apiKey) { (void)apiKey; }
    Routine Launch();
    /// Starts the launch routine; delayed calls by this name are its retries.
    void OnLaunch();
    /// With an empty site the first ready group of that format, in the order sites came.
    MoreGameGroup* GetValidMoreGame(const std::string& site, MoreGameFormat format) const;
    Routine TrackMoreGame(Ref<MoreGameGroup> group, std::string api);
    void OnTrackDisplay(MoreGameGroup& group);
    void OnTrackClick(MoreGameGroup& group);

    const Groups& adGroups() const { return mAdGroups; }
    int nextFetchDelay() const { return mNextFetchDelay; }  // seconds

    // Views. An empty site means any site; every Show gives none while a view of its kind is
    // live or nothing of its format is ready.
    static bool IsNativeReady(const std::string& site = {});
    static MoreGameViewNative* ShowNative(Transform* parent);
    static MoreGameViewNative* ShowNative(const std::string& templatePath, Transform* parent);
    static MoreGameViewNative* ShowNativeWithSite(const std::string& site, Transform* parent);
    static MoreGameViewNative* ShowNativeWithSite(const std::string& site, const std::string& templatePath,
                                                  Transform* parent);
    /// Makes the caller's own node the view: its Close destroys that node.
    static MoreGameViewNative* ShowNativeInNode(SceneObject* root);
    static MoreGameViewNative* ShowNativeInNode(const std::string& site, SceneObject* root);
    static void HideNative();
    static bool IsSplashReady(const std::string& site = {});
    static MoreGameViewSplash* ShowSplash(std::function<void()> onClosed);
    static MoreGameViewSplash* ShowSplash(const std::string& templatePath, std::function<void()> onClosed);
    static MoreGameViewSplash* ShowSplashWithSite(const std::string& site, std::function<void()> onClosed);
    static MoreGameViewSplash* ShowSplashWithSite(const std::string& site, const std::string& templatePath,
                                                  std::function<void()> onClosed);

    // The request plumbing the groups share.
    /// A POST of body as UTF-8 JSON with the headers, through the platform's HTTP client.
    static Task<HttpResponse> PostJson(World& world, const std::string& url,
                                       const nlohmann::ordered_json& body,
                                       const std::map<std::string, std::string>& headers);
    /// Why no usable answer came (no answer, or a status outside 200..299); none for an answer.
    static std::optional<std::string> TransportError(const Task<HttpResponse>& sent);

    void OnCreate() override;
    void OnDestroy() override;

private:
    /// The checked address plus "/api/sdk/v4/", or empty (logged) when the client must stay off.
    static std::string ServerBase();
    void ReadLaunchReply(const std::string& text);

    static Ref<MoreGameManager> sInstance;
    static std::string sServerAddress;
    static const bool sResetRegistered;

    int mNextFetchDelay = 2;  // seconds of game time; doubles with every retry, never reset
    std::map<std::string, std::string> mHttpHeader;
    Groups mAdGroups;
};
