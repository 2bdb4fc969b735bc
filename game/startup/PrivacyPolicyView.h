#pragma once
#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "game/startup/LegalTextView.h"

class Transform;

/// The privacy policy as a scrolling reading view. With consent required it asks the player
/// to agree (the host goes, then `onAgree`) or to decline and quit; otherwise agreeing only
/// closes it. Only the first press counts.
class PrivacyPolicyView : public LegalTextView {
public:
    static constexpr const char* sLayoutName = "PrivacyPolicyPanel";
    static inline const Color sTrackColor = Color(235 / 255.0f, 235 / 255.0f, 235 / 255.0f, 1.0f);
    static inline const Color sHandleColor = Color(150 / 255.0f, 150 / 255.0f, 150 / 255.0f, 1.0f);

    /// Builds the view under `parent`. An empty `description` keeps the layout's own texts.
    /// Throws InvalidOperation for a missing holder or template (nothing built) or a missing
    /// node (what was built stays).
    static PrivacyPolicyView* Create(const std::string& description, Transform* parent, bool requireConsent,
                                     std::function<void()> onAgree);

    void Initialize(const std::string& description, bool requireConsent, std::function<void()> onAgree,
                    SceneObject* host);
    void OnClickAgree();
    void OnClickDecline();

private:
    void BuildScrollBar(ScrollRect& scroll);

    bool mRequireConsent = false;
    std::function<void()> mOnAgree;
};
