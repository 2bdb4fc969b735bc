#pragma once
#include <functional>
#include <string>

class Transform;

/// The one-time privacy consent: the privacy view in its consent variant until the player has
/// agreed once on this installation, then nothing. Declining quits and stores nothing, so
/// the next start asks again.
class MessageAgree {
public:
    static constexpr const char* sAgreedKey = "MessageAgree_agreed";

    MessageAgree() = delete;

    static bool agreed();
    /// Stores the answer and saves the preference store at once.
    static void setAgreed(bool value);

    /// Calls `agreeCallback` at once when already agreed; otherwise opens the consent view
    /// under `parent` and calls it after the player agrees. Throws as PrivacyPolicyView::Create.
    static void Create(std::string description, Transform* parent, std::function<void()> agreeCallback);
};
