#pragma once
#include <string>
#include <string_view>

#include "game/startup/LegalTextView.h"

class Transform;

/// The user agreement as a scrolling reading view with two buttons that both close it. The
/// title is the text's first line without its markup; the body keeps it.
class UserAgreementView : public LegalTextView {
public:
    static constexpr const char* sLayoutName = "UserAgreementPanel";

    /// Builds the view under `parent`; throws as PrivacyPolicyView::Create does.
    static UserAgreementView* Create(const std::string& description, Transform* parent);
    /// The first line, trimmed (ideographic and no-break spaces too), then stripped of its tags.
    static std::string TitleOf(std::string_view description);

    void Initialize(const std::string& description, SceneObject* host);
    void OnClickClose();
};
