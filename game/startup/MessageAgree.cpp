/*
 * Asks for consent through the privacy policy view and remembers it in the preferences, so later
 * calls go straight to the callback.
 */
#include "game/startup/MessageAgree.h"

#include <utility>

#include "engine/core/Strings.h"
#include "engine/prefs/Prefs.h"
#include "game/data/DifferenceManager.h"
#include "game/startup/PrivacyPolicyView.h"

bool MessageAgree::agreed() {
    return Prefs::GetInt(sAgreedKey, 0) == 1;
}

void MessageAgree::setAgreed(bool value) {
    Prefs::SetInt(sAgreedKey, value ? 1 : 0);
    // Written out at once rather than left for a later save.
    Prefs::Save();
}

void MessageAgree::Create(std::string description, Transform* parent, std::function<void()> agreeCallback) {
    if (agreed()) {
        if (agreeCallback) agreeCallback();
        return;
    }
    if (DifferenceManager::removeGameCharacters())
        description = Strings::Replace(description, "比赛", "应用");
    PrivacyPolicyView::Create(description, parent, true, [agreeCallback = std::move(agreeCallback)] {
        // Stored first, so the callback already finds agreed() true.
        setAgreed(true);
        if (agreeCallback) agreeCallback();
    });
}
