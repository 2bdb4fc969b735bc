/*
 * Builds the user agreement panel, whose title is cut from the text itself and whose two buttons
 * share one close handler. Create builds the host and attaches the view to its first child;
 * Initialize then fills the labels, binds the buttons and places the scrolling body. TitleOf
 * relies on two helpers that measure white space in UTF-8 bytes.
 */
#include "game/startup/UserAgreementView.h"

#include <regex>

#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/app/shell/PopupBuilder.h"
#include "game/data/GameManager.h"
#include "game/startup/UserAgreementResources.h"

namespace {

// The byte length of a white-space character at the start of `text`, 0 for none: ASCII white
// space, the no-break space and the ideographic space that Chinese texts carry.
size_t SpaceAt(std::string_view text) {
    if (text.empty()) return 0;
    const unsigned char c = static_cast<unsigned char>(text[0]);
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    // substr stops at the end of the text, so a shorter text simply compares unequal.
    if (text.substr(0, 2) == "\xC2\xA0") return 2;
    if (text.substr(0, 3) == "\xE3\x80\x80") return 3;
    return 0;
}

// The same measure at the end of the text. Whole byte sequences are compared because a last byte
// alone proves nothing: "à" ends in A0 just as the no-break space does.
size_t SpaceBefore(std::string_view text) {
    if (text.empty()) return 0;
    const unsigned char c = static_cast<unsigned char>(text.back());
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    // The size tests are needed here: for a single byte, size() - 2 would wrap around and substr
    // would throw.
    if (text.size() >= 2 && text.substr(text.size() - 2) == "\xC2\xA0") return 2;
    if (text.size() >= 3 && text.substr(text.size() - 3) == "\xE3\x80\x80") return 3;
    return 0;
}

}  // namespace

UserAgreementView* UserAgreementView::Create(const std::string& description, Transform* parent) {
    const std::shared_ptr<ObjectTemplate> layout = UserAgreementResources::Resolve();
    SceneObject* host =
        PopupBuilder::BuildHost(*layout, parent, sLayoutName, UserAgreementResources::sMissingMessage);
    Stretch(host->UseTransform<RectTransform>());
    auto* view = host->transform().GetChild(0)->object().AddComponent<UserAgreementView>();
    view->Initialize(description, host);
    return view;
}

std::string UserAgreementView::TitleOf(std::string_view description) {
    // Without a line break, find returns npos and the whole text is the line. The carriage return
    // of a CRLF ending is trimmed below as white space.
    std::string_view line = description.substr(0, description.find('\n'));
    while (const size_t n = SpaceAt(line))
        line.remove_prefix(n);
    while (const size_t n = SpaceBefore(line))
        line.remove_suffix(n);
    static const std::regex sTag("<[^>]+>");
    // Tags go after the trimming, so a space between an opening tag and the first word stays in
    // the title.
    return std::regex_replace(std::string(line), sTag, "");
}

void UserAgreementView::Initialize(const std::string& description, SceneObject* host) {
    InitializeLegal(host);
    // An empty description leaves the layout's title and labels as they are; the buttons are still
    // bound below.
    if (!description.empty()) {
        At<Text>("TitleText")->setText(TitleOf(description));
        At<Text>("ActionButtons/AgreeButton/LabelText")->setText(GameManager::GetText("@3008"));
        At<Text>("ActionButtons/SecondaryAgreeButton/LabelText")->setText(GameManager::GetText("@3012"));
    }
    Ref<UserAgreementView> self = this;
    auto close = [self] {
        if (self) self->OnClickClose();
    };
    Bind(*PanelFind("ActionButtons/AgreeButton"), close);
    Bind(*PanelFind("ActionButtons/SecondaryAgreeButton"), close);
    PanelFind("DeclineAndExitText")->SetActive(false);
    BuildScrollingContent(description, "AgreementContentText", "AgreementViewport")
        ->setVerticalNormalizedPosition(1.0f);
    Fit();
}

void UserAgreementView::OnClickClose() {
    if (mResolved) return;
    mResolved = true;
    CloseHost();
}
