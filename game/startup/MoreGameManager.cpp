/*
 * Turns a configured server address into a set of per-site groups, then hands ready groups to
 * views and reports what happens to them. Launch checks the address, posts the device information
 * and lets ReadLaunchReply add one MoreGameGroup per new site; the groups then fetch on their own
 * through the shared PostJson and TransportError. The Show methods look for a Completed group with
 * GetValidMoreGame, attach a view and call its Display. The views' static events come back to
 * OnTrackDisplay and OnTrackClick, which post the report. c_UrlHost ties these together: while it
 * is empty, nothing is launched or tracked.
 */
#include "game/startup/MoreGameManager.h"

#include <cctype>
#include <exception>
#include <stdexcept>

#include "engine/core/HostStatics.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/Resources.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/shell/QZApplication.h"
#include "game/startup/MoreGameGroup.h"
#include "game/startup/MoreGameReply.h"
#include "game/startup/MoreGameView.h"
#include "game/startup/MoreGameViewNative.h"
#include "game/startup/MoreGameViewSplash.h"
#include "game/startup/WebRequestExtensions.h"
#include "platform/common/Platform.h"

std::string MoreGameManager::c_UrlHost;
const std::string MoreGameManager::c_ApiAdList = "adList";
const std::string MoreGameManager::c_ApiClick = "click";
const std::string MoreGameManager::c_ApiDisplay = "display";
const std::string MoreGameManager::c_ApiAppLaunch = "appLaunch";
const std::string MoreGameManager::version = "u4.0.0";
Ref<MoreGameManager> MoreGameManager::sInstance;
std::string MoreGameManager::sServerAddress;

// The constant exists for the side effect of its initialiser, which registers the reset. It clears
// the three statics that change at run time; the endpoint names and the version are constants and
// stay.
const bool MoreGameManager::sResetRegistered = HostStatics::Add([] {
    c_UrlHost.clear();
    sInstance.Reset();
    sServerAddress.clear();
});

namespace {

constexpr const char* sApiPath = "/api/sdk/v4/";
constexpr const char* sFailed = "failed to get moregame data : ";

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Scheme, host and port only: a path, a query or credentials have no place in the address.
bool IsPlainAuthority(std::string_view authority) {
    if (authority.empty()) return false;
    for (const char c : authority)
        if (c == '/' || c == '?' || c == '#' || c == '@' || c == '\\' ||
            static_cast<unsigned char>(c) <= ' ' || c == 0x7F)
            return false;
    return true;
}

// "content-type" has 12 characters, so the length test turns the prefix comparison into a full
// one: "Content-Type" counts, "Content-Type-Options" does not.
bool NamesContentType(const std::map<std::string, std::string>& headers) {
    for (const auto& [name, value] : headers)
        if (name.size() == 12 && StartsWithIgnoringCase(name, "content-type")) return true;
    return false;
}

}  // namespace

// AddComponent leads to OnCreate, which stores the new manager in sInstance; the return below
// relies on that having happened.
MoreGameManager* MoreGameManager::Instance() {
    if (!sInstance) World::Current().CreateObject("__moregamemanager__")->AddComponent<MoreGameManager>();
    return sInstance.Get();
}

// Only the text is kept here. c_UrlHost changes when Launch next runs, and groups already made
// keep the fetch address that Init gave them.
void MoreGameManager::SetServerAddress(std::string address) {
    sServerAddress = std::move(address);
}

nlohmann::ordered_json MoreGameManager::deviceInfo() {
    QZApplication* shell = QZApplication::Current();
    if (!shell) return nlohmann::ordered_json::object();
    return nlohmann::ordered_json::parse(shell->deviceInfo());
}

// Picks the address, with the one set in code ahead of the asset's, strips it to scheme and
// authority, and appends the API path. An empty result tells Launch to stop without scheduling a
// retry.
std::string MoreGameManager::ServerBase() {
    std::string address = sServerAddress;
    if (address.empty())
        if (const auto asset = World::Current().Service<Resources>().Load<DataAsset>(sConfigPath)) {
            const nlohmann::ordered_json& data = asset->data();
            // The const operator[] of the JSON library requires the key to exist, so contains has
            // to come before it.
            if (data.is_object() && data.contains("host") && data["host"].is_string())
                address = data["host"].get<std::string>();
            else
                Log::Warning("[MoreGame] {} has no \"host\" text; taken as none", sConfigPath);
        }
    if (address.empty()) {
        Log::Info("[MoreGame] no server address; not started");
        return {};
    }
    std::string_view rest = address;
    while (rest.ends_with('/'))
        rest.remove_suffix(1);
    const bool https = StartsWithIgnoringCase(rest, "https://");
    const bool http = !https && StartsWithIgnoringCase(rest, "http://");
    const std::string_view authority = rest.substr(https ? 8 : http ? 7 : 0);
    // Plain http only to this machine (a local test server): elsewhere anyone on the way could
    // read the device information and change the creatives.
    if ((!https && !http) || !IsPlainAuthority(authority) || (http && !IsLoopbackUrl(rest))) {
        // Not quoted: a refused address may carry credentials.
        Log::Warning("[MoreGame] the server address is not https://host[:port] (or http on this machine); "
                     "not started");
        return {};
    }
    return std::string(rest) + sApiPath;
}

// Caller headers go along separately from the request's own, and the JSON content type is added
// only if the caller's map names none in any letter case.
Task<HttpResponse> MoreGameManager::PostJson(World& world, const std::string& url,
                                             const nlohmann::ordered_json& body,
                                             const std::map<std::string, std::string>& headers) {
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.body = body.dump();
    // Without it libcurl would call the body a form.
    if (!NamesContentType(headers)) request.headers["Content-Type"] = "application/json; charset=utf-8";
    // Plain http is allowed under the same loopback test that ServerBase applies to the configured
    // address.
    request.allowPlainHttp = IsLoopbackUrl(url);
    return WebRequestExtensions::SendWebRequest(Platform::Of(world).http(), std::move(request), headers);
}

// The order matters: Result is read only once the task is known to have succeeded, and the status
// only when the response carries no error text. A 204 therefore counts as an answer, while a 302
// or 404 gives "HTTP 302" or "HTTP 404".
std::optional<std::string> MoreGameManager::TransportError(const Task<HttpResponse>& sent) {
    if (sent.IsCancelled()) return std::string("cancelled");
    if (!sent.IsSucceeded()) return sent.Error();
    const HttpResponse& response = sent.Result();
    if (!response.error.empty()) return response.error;
    if (response.status < 200 || response.status > 299) return "HTTP " + std::to_string(response.status);
    return std::nullopt;
}

void MoreGameManager::OnCreate() {
    sInstance = this;
    object().setName("__moregamemanager__");
    // The manager's object carries the groups as well, so keeping it across scene loads keeps
    // their fetched creatives and running retries.
    world().KeepAcrossLoads(&object());
    MoreGameView::onClick.Add(this, &MoreGameManager::OnTrackClick);
    MoreGameView::onDisplay.Add(this, &MoreGameManager::OnTrackDisplay);
}

// The two events are static and outlive this component, so the handlers added in OnCreate must be
// taken off again here.
void MoreGameManager::OnDestroy() {
    MoreGameView::onClick.Remove(this, &MoreGameManager::OnTrackClick);
    MoreGameView::onDisplay.Remove(this, &MoreGameManager::OnTrackDisplay);
}

void MoreGameManager::OnLaunch() {
    StartRoutine(Launch());
}

Routine MoreGameManager::Launch() {
    // Read anew on every attempt, so a retry also picks up an address set in the meantime.
    c_UrlHost = ServerBase();
    if (c_UrlHost.empty()) co_return;
    nlohmann::ordered_json body;
    body["deviceInfo"] = deviceInfo();
    const Task<HttpResponse> sent = PostJson(world(), c_UrlHost + c_ApiAppLaunch, body, mHttpHeader);
    co_await WaitFor(sent);

    if (const std::optional<std::string> error = TransportError(sent)) {
        Log::Info("{}{}", sFailed, *error);
        // Game time, like every retry here.
        Schedule("OnLaunch", float(mNextFetchDelay), [this] { OnLaunch(); });
        // The scheduled waits are 2, 4, 8 seconds and so on; the doubling applies to the attempt
        // after the one just scheduled.
        mNextFetchDelay *= 2;
        co_return;
    }
    // Only a transport failure is retried. Once an answer has arrived, an unreadable one is logged
    // here and the launch ends.
    try {
        ReadLaunchReply(sent.Result().body);
    } catch (const std::exception& e) {
        Log::Warning("{}{}", sFailed, e.what());
    }
}

// Adds groups entry by entry, so an exception keeps the ones already made: if the second of three
// entries has no "site", the first site has its group and the third gets none. A nonzero code is
// logged and adds nothing.
void MoreGameManager::ReadLaunchReply(const std::string& text) {
    const nlohmann::ordered_json reply = nlohmann::ordered_json::parse(text);
    if (MoreGameReply::Code(reply) != 0) {
        Log::Warning("{}{}", sFailed, MoreGameReply::Text(reply, "msg"));
        return;
    }
    const nlohmann::ordered_json& data = MoreGameReply::At(reply, "data");
    if (!data.is_array()) throw std::invalid_argument("\"data\" is not a list of sites");
    for (const nlohmann::ordered_json& entry : data) {
        const std::string site = MoreGameReply::Text(entry, "site");
        // A name already in the list is skipped, whether it repeats within one reply or comes
        // again with a later launch, so a running group is not doubled.
        bool known = false;
        for (const auto& [name, group] : mAdGroups)
            known = known || name == site;
        if (known) continue;
        MoreGameGroup* group = object().AddComponent<MoreGameGroup>();
        mAdGroups.emplace_back(site, Ref<MoreGameGroup>(group));
        // The group stays idle in state None until Init sets Waiting, which lets its Update start
        // the first fetch.
        group->Init(site, c_UrlHost + c_ApiAdList, mHttpHeader);
    }
    Log::Info("success to get moregame data.");
}

// Suppose site A is Processing and site B is Completed with a Native creative: an empty site gives
// B, while asking for A gives null instead of falling back to B.
MoreGameGroup* MoreGameManager::GetValidMoreGame(const std::string& site, MoreGameFormat format) const {
    for (const auto& [name, ref] : mAdGroups) {
        MoreGameGroup* group = ref.Get();
        if (!site.empty() && name != site) continue;
        if (group && group->state == MoreGameState::Completed && group->adFormat == format) return group;
        // Names are unique in the list, so once the named site has proved not ready there is
        // nothing further to look for.
        if (!site.empty()) return nullptr;
    }
    return nullptr;
}

void MoreGameManager::OnTrackDisplay(MoreGameGroup& group) {
    StartRoutine(TrackMoreGame(Ref<MoreGameGroup>(&group), c_ApiDisplay));
}

void MoreGameManager::OnTrackClick(MoreGameGroup& group) {
    StartRoutine(TrackMoreGame(Ref<MoreGameGroup>(&group), c_ApiClick));
}

// Both parameters are taken by value because a coroutine keeps a reference parameter as a mere
// reference, and the Ref temporary made by the callers would be gone after a suspension.
Routine MoreGameManager::TrackMoreGame(Ref<MoreGameGroup> group, std::string api) {
    if (!group || c_UrlHost.empty()) co_return;
    nlohmann::ordered_json body;
    body["siteId"] = group->siteId;
    // A group without material is still reported, with adId 0.
    body["adId"] = group->material ? group->material->adId : 0;
    body["deviceInfo"] = deviceInfo();
    // Fire and forget: the answer is not read and a failure is not retried.
    const Task<HttpResponse> sent = PostJson(world(), c_UrlHost + api, body, mHttpHeader);
    co_await WaitFor(sent);
}

// Views

bool MoreGameManager::IsNativeReady(const std::string& site) {
    return Instance()->GetValidMoreGame(site, MoreGameFormat::Native) != nullptr;
}

MoreGameViewNative* MoreGameManager::ShowNative(Transform* parent) {
    // The empty site means any site. The template-based native overloads all end in the
    // three-argument ShowNativeWithSite.
    return ShowNativeWithSite({}, sNativeTemplate, parent);
}

MoreGameViewNative* MoreGameManager::ShowNative(const std::string& templatePath, Transform* parent) {
    return ShowNativeWithSite({}, templatePath, parent);
}

MoreGameViewNative* MoreGameManager::ShowNativeWithSite(const std::string& site, Transform* parent) {
    return ShowNativeWithSite(site, sNativeTemplate, parent);
}

// The live-view and readiness checks come before Instantiate, so a refusal leaves no node behind.
// A template that cannot be made is logged and gives null, with the group still Completed and
// available to the next call.
MoreGameViewNative* MoreGameManager::ShowNativeWithSite(const std::string& site,
                                                        const std::string& templatePath, Transform* parent) {
    if (MoreGameViewNative::active) return nullptr;
    MoreGameGroup* group = Instance()->GetValidMoreGame(site, MoreGameFormat::Native);
    if (!group) return nullptr;
    SceneObject* node = nullptr;
    try {
        node = QZUtils::Instantiate(templatePath, parent);
    } catch (const std::exception& e) {
        Log::Warning("[MoreGame] {}; no native view", e.what());
        return nullptr;
    }
    MoreGameViewNative* view = node->AddComponent<MoreGameViewNative>();
    // Display moves the group to Displaying, so GetValidMoreGame stops offering it.
    view->Display(*group);
    return view;
}

MoreGameViewNative* MoreGameManager::ShowNativeInNode(SceneObject* root) {
    return ShowNativeInNode({}, root);
}

// Uses no template: the view component goes straight onto root, and a null root is answered with
// null.
MoreGameViewNative* MoreGameManager::ShowNativeInNode(const std::string& site, SceneObject* root) {
    if (!root || MoreGameViewNative::active) return nullptr;
    MoreGameGroup* group = Instance()->GetValidMoreGame(site, MoreGameFormat::Native);
    if (!group) return nullptr;
    MoreGameViewNative* view = root->AddComponent<MoreGameViewNative>();
    view->Display(*group);
    return view;
}

// Does nothing when no native view is live.
void MoreGameManager::HideNative() {
    if (MoreGameViewNative* view = MoreGameViewNative::active.Get()) view->Close();
}

bool MoreGameManager::IsSplashReady(const std::string& site) {
    return Instance()->GetValidMoreGame(site, MoreGameFormat::Splash) != nullptr;
}

MoreGameViewSplash* MoreGameManager::ShowSplash(std::function<void()> onClosed) {
    return ShowSplashWithSite({}, sSplashTemplate, std::move(onClosed));
}

MoreGameViewSplash* MoreGameManager::ShowSplash(const std::string& templatePath,
                                                std::function<void()> onClosed) {
    return ShowSplashWithSite({}, templatePath, std::move(onClosed));
}

MoreGameViewSplash* MoreGameManager::ShowSplashWithSite(const std::string& site,
                                                        std::function<void()> onClosed) {
    return ShowSplashWithSite(site, sSplashTemplate, std::move(onClosed));
}

// Whenever this returns null, onClosed is dropped without being called, so a caller that waits for
// it must check the result and carry on by itself. Unlike the native form, the template is
// instantiated without a parent.
MoreGameViewSplash* MoreGameManager::ShowSplashWithSite(const std::string& site,
                                                        const std::string& templatePath,
                                                        std::function<void()> onClosed) {
    if (MoreGameViewSplash::active) return nullptr;
    MoreGameGroup* group = Instance()->GetValidMoreGame(site, MoreGameFormat::Splash);
    if (!group) return nullptr;
    SceneObject* node = nullptr;
    try {
        node = QZUtils::Instantiate(templatePath);
    } catch (const std::exception& e) {
        Log::Warning("[MoreGame] {}; no splash view", e.what());
        return nullptr;
    }
    MoreGameViewSplash* view = node->AddComponent<MoreGameViewSplash>();
    // Display takes over the callback, so onClosed must not be used after this line.
    view->Display(*group, std::move(onClosed));
    return view;
}
