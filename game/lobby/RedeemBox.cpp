/*
 * Checks a typed gift code against the remote list and opens the reward popup for it. OnCreate
 * loads the list into mRedeemCodes, keyed by lower-cased code, before it connects the buttons.
 * OnClickConfirm lower-cases the input the same way, looks it up, and consults the mark kept in
 * Prefs under that code. Only a known, unmarked code goes on to RewardBox. The input comes from
 * RedeemCodeView or, without one, from the older layout's field.
 */
#include "game/lobby/RedeemBox.h"

#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/Tips.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/PopupBuilder.h"
#include "game/app/shell/QZApplication.h"
#include "game/data/GameManager.h"
#include "game/lobby/RedeemCodeResources.h"
#include "game/lobby/RedeemCodeView.h"
#include "game/lobby/RewardBox.h"

namespace {

// A string's own characters, any other value as its compact JSON text.
std::string TextForm(const nlohmann::json& value) {
    // Lets the list hold a code as a number: 123 becomes "123" and matches that input. dump() on a
    // string would add quotation marks, so strings are taken directly.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// The reference points into `element`, so it is good only as long as the document is.
const nlohmann::json& Required(const nlohmann::json& element, const char* key) {
    if (!element.is_object()) throw std::invalid_argument("redeem entry is not an object");
    const auto it = element.find(key);
    if (it == element.end()) throw std::invalid_argument(std::string("redeem entry without ") + key);
    return *it;
}

// The JSON library reports unsigned values as integers too, so each kind is tested against the
// limits in its own type. 2147483647 passes; 2147483648, 5.0 and "5" throw.
int CountOf(const nlohmann::json& value) {
    const bool fits = (value.is_number_unsigned() &&
                       value.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())) ||
                      (value.is_number_integer() && !value.is_number_unsigned() &&
                       value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                       value.get<int64_t>() <= std::numeric_limits<int32_t>::max());
    if (!fits) throw std::invalid_argument("redeem count is not an integer");
    return int(value.get<int64_t>());
}

}  // namespace

// The type comparison is case-sensitive, and any type other than "gem" means coins. Members are
// initialized in declared order, so a missing code is reported before a missing type or count.
RedeemBox::RedeemCode::RedeemCode(const nlohmann::json& element)
    : code(ToLower(TextForm(Required(element, "code")))), isGem(TextForm(Required(element, "type")) == "gem"),
      count(CountOf(Required(element, "count"))) {}

// The key ends in the lower-cased code: "Gift1" in the list is stored under
// "__RedeemCodeGettedgift1", so changing only letter case in the list keeps the mark.
bool RedeemBox::RedeemCode::getted() const {
    return Prefs::GetInt(sGettedKeyPrefix + code, 0) == 1;
}

void RedeemBox::RedeemCode::setGetted(bool value) const {
    Prefs::SetInt(sGettedKeyPrefix + code, value ? 1 : 0);
    Prefs::Save();
}

std::string RedeemBox::ToLower(std::string text) {
    // Shifts A to Z by the distance between the cases: 'Q' is 81 - 65 + 97 = 113, 'q'.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

void RedeemBox::Create() {
    Canvas* root = QZUtils::RootCanvas();
    PopupBuilder::Create<RedeemBox, RedeemCodeView>(root ? &root->transform() : nullptr,
                                                    RedeemCodeResources::sHolderName, "RedeemCodePanel",
                                                    RedeemCodeResources::sMissingMessage, nullptr);
}

// Off when there is no shell or the remote setting is absent.
bool RedeemBox::canRedeem() {
    GameShell* shell = GameShell::Current();
    return shell ? shell->GetRemoteBool("redeem", false) : false;
}

void RedeemBox::OnCreate() {
    PopupPanel::OnCreate();
    mModernView = GetComponentInChildren<RedeemCodeView>(true);
    // The list is read once per opened popup; a remote document that arrives later counts from the
    // next opening.
    LoadRedeemCodes();
    if (RedeemCodeView* view = mModernView.Get())
        view->Initialize([this] { OnClickConfirm(); }, [this] { OnClickCancel(); });
    else
        InitializeOlderLayout();
}

// Without a shell or a remote document the map stays empty and no input is accepted. Errors in the
// document are caught here, so the popup still opens.
void RedeemBox::LoadRedeemCodes() {
    mRedeemCodes.clear();
    QZApplication* shell = QZApplication::Current();
    if (!shell || !shell->GetRemoteOriginalJsonData()) return;
    try {
        const nlohmann::json& document = *shell->GetRemoteOriginalJsonData();
        if (!document.is_object() || !document.contains("redeemInfo"))
            throw std::invalid_argument("no redeemInfo");
        const nlohmann::json& list = document.at("redeemInfo");
        if (!list.is_array()) throw std::invalid_argument("redeemInfo is not a list");
        for (const nlohmann::json& element : list) {
            RedeemCode entry(element);
            // Keys are already lower-cased, so "AA" and "aa" count as duplicates.
            mRedeemCodes[entry.code] = entry;  // a later duplicate wins
        }
    } catch (const std::exception& error) {
        // One bad entry drops them all rather than leave a list nobody wrote.
        Log::Warning("[Redeem] code list unusable ({}); no code is valid", error.what());
        // Removes the entries stored before the bad one: if the second of three has no count, the
        // first is dropped as well.
        mRedeemCodes.clear();
    }
}

std::string RedeemBox::EnteredCode() {
    if (const RedeemCodeView* view = mModernView.Get()) return view->Code();
    const InputField* field = mOlderNodes.FindComponent<InputField>(object(), "InputField");
    return field ? field->text() : std::string();
}

// An unknown or already redeemed code shows a toast and leaves the popup open for another try;
// only a successful one closes it.
void RedeemBox::OnClickConfirm() {
    const std::string code = ToLower(EnteredCode());  // not trimmed: spaces are part of a code
    const auto known = mRedeemCodes.find(code);
    if (known == mRedeemCodes.end()) {
        Tips::Show(GameManager::GetText("@3016"), sToastY, sToastFontSize, sToastSeconds);
        return;
    }
    // Refers into this popup's own map, so everything read from it comes before Close.
    const RedeemCode& entry = known->second;
    if (entry.getted()) {
        Tips::Show(GameManager::GetText("@3015"), sToastY, sToastFontSize, sToastSeconds);
        return;
    }
    // Marked before the reward is claimed: a code pays at most once, even if the app dies
    // before the claim.
    entry.setGetted(true);
    GameManager::Track("gt_redeemcode", "redeemcode", entry.code);
    RewardBox::Create(entry.isGem ? RewardBox::RewardType::gem : RewardBox::RewardType::coin, entry.count,
                      "@3013", "", "redeem");
    Close();
}

void RedeemBox::OnClickCancel() {
    Close();
}

SceneObject* RedeemBox::OlderNode(const char* name) {
    return mOlderNodes.Find(object(), name);
}

// Nodes that are not found are skipped. The placeholder is set after ApplyTextKeys, so @3010 is
// the text that remains.
void RedeemBox::InitializeOlderLayout() {
    GameManager::ApplyTextKeys(object(), false);
    auto bind = [this](const char* name, void (RedeemBox::*handler)()) {
        if (SceneObject* node = OlderNode(name))
            CustomButton::TakeOver(*node, [this, handler] { (this->*handler)(); });
    };
    bind("confirm", &RedeemBox::OnClickConfirm);
    bind("cancel", &RedeemBox::OnClickCancel);
    if (SceneObject* placeholder = OlderNode("Placeholder"))
        if (Text* text = placeholder->GetComponent<Text>()) text->setText(GameManager::GetText("@3010"));
    // Looked up only to pass the name through the cache; EnteredCode finds the field itself.
    OlderNode("InputField");
}
