#pragma once
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "game/app/kit/NodeCache.h"
#include "game/app/shell/PopupPanel.h"

#include "engine/core/SceneObject.h"
#include "game/lobby/RedeemCodeView.h"

/// The gift-code popup: a known code this device has not redeemed yet opens the reward popup,
/// once per code and device. The valid codes come from the remote document's "redeemInfo".
class RedeemBox : public PopupPanel {
public:
    struct RedeemCode {
        std::string code;  // lower-cased
        bool isGem = false;
        int count = 0;

        /// From one element of "redeemInfo"; throws std::invalid_argument for a missing key or
        /// a count that is not a 32-bit integer.
        explicit RedeemCode(const nlohmann::json& element);
        RedeemCode() = default;

        /// Redeemed on this device; the setter saves at once.
        bool getted() const;
        void setGetted(bool value) const;
    };

    static constexpr const char* sGettedKeyPrefix = "__RedeemCodeGetted";

    /// Opens the popup under the root canvas. Throws InvalidOperation for a missing holder or
    /// template (nothing is built) or a missing node of the layout.
    static void Create();
    /// The remote switch; nothing reads it.
    static bool canRedeem();
    /// ASCII letters only; other bytes, multi-byte characters included, stay as they are.
    static std::string ToLower(std::string text);

    void OnCreate() override;

    void LoadRedeemCodes();
    std::string EnteredCode();
    void OnClickConfirm();
    void OnClickCancel();

    const std::map<std::string, RedeemCode>& redeemCodes() const { return mRedeemCodes; }
    RedeemCodeView* modernView() const { return mModernView.Get(); }

private:
    static constexpr float sToastY = 500.0f;
    static constexpr int sToastFontSize = 32;
    static constexpr float sToastSeconds = 2.0f;  // real time

    void InitializeOlderLayout();
    SceneObject* OlderNode(const char* name);

    std::map<std::string, RedeemCode> mRedeemCodes;
    Ref<RedeemCodeView> mModernView;
    // The older layout's nodes, looked up once.
    NodeCache mOlderNodes;
};
