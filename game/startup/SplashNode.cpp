/*
 * Plays the start-up sequence as a chain in which each step starts the next: Show, the optional
 * notice, PlayLogoPhase, EndLogoPhase, RequestATT, and then the tracking request, the consent
 * message or the end. Timers and callbacks drive it, not a frame update. Show stores onCompleted,
 * which is either run by Complete or handed to the consent message. Nodes are looked up by name
 * through cached Refs, and the part of a missing node is skipped.
 */
#include "game/startup/SplashNode.h"

#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/app/kit/NodeCache.h"
#include "game/app/kit/UiPointerEvents.h"
#include "game/app/shell/QZApplication.h"
#include "game/data/DifferenceManager.h"
#include "game/data/GameManager.h"
#include "game/startup/HealthyGamingNoticePanel.h"
#include "game/startup/MessageAgree.h"

void SplashNode::OnCreate() {
    GameManager::ApplyTextKeys(object(), false);
}

SceneObject* SplashNode::Node(Ref<SceneObject>& cache, const char* name) {
    return NodeCache::Resolve(cache, object(), name);
}

// Null both for a missing node and for one without a CanvasGroup, so callers need a single test
// before they tween.
CanvasGroup* SplashNode::Group(Ref<SceneObject>& cache, const char* name) {
    SceneObject* node = Node(cache, name);
    return node ? node->GetComponent<CanvasGroup>() : nullptr;
}

void SplashNode::SetActive(Ref<SceneObject>& cache, const char* name, bool active) {
    if (SceneObject* node = Node(cache, name)) node->SetActive(active);
}

void SplashNode::Show(std::function<void()> callback) {
    onCompleted = std::move(callback);
    if (DifferenceManager::showHealthTips()) {
        // The notice fades out before the logos begin.
        const Ref<SplashNode> self(this);
        HealthyGamingNoticePanel::Show(
            [self] {
                if (self) self->PlayLogoPhase();
            },
            false);
    } else {
        PlayLogoPhase();
    }
}

void SplashNode::PlayLogoPhase() {
    SetActive(mQuorvelLogo, "quorvelLogo", DifferenceManager::showMiddleeastLogo());
    SetActive(mZelvoLogo, "zelvoLogo", DifferenceManager::showZelvoLogo());
    SetActive(mZarvikLogo, "zarvikLogo", DifferenceManager::showZarvikLogo());
    SetActive(mBrontavixLogo, "brontavixLogo", DifferenceManager::showBrontavixLogo());
    SetActive(mFennothLogo, "fennothLogo", DifferenceManager::showFennothLogo());
    // The growth takes 4 seconds but the phase ends after 3, so the logos are still growing when
    // EndLogoPhase runs.
    if (SceneObject* logos = Node(mLogoNode, "logoNode"))
        Tweens::Scale(logos->transform(), sLogoScale, sLogoGrowSeconds).SetTarget(this);
    // With a delay of 0.3 seconds and a fade of 0.3, the logos are fully visible from about 0.6
    // seconds into the phase.
    if (CanvasGroup* group = Group(mLogoNode, "logoNode"))
        Tweens::Property(*group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, 1.0f, sFadeSeconds)
            .SetDelay(sFadeSeconds)
            .SetTarget(this);
    // Game time: a paused world holds the splash where it is.
    Schedule("EndLogoPhase", sLogoSeconds, [this] { EndLogoPhase(); });
}

void SplashNode::EndLogoPhase() {
    SetActive(mHealthTips, "healthTips", false);
    const bool patents = DifferenceManager::showPatents();
    SetActive(mPatents, "patents", patents);
    // On this path the logos are not faded out; they stay up while the next step runs.
    if (!patents) {
        RequestATT();
        return;
    }
    // The two fades follow each other: logos out during the first 0.3 seconds, tips in from 0.3 to
    // 0.6, which leaves the tips about 1.4 of the 2 seconds at full alpha.
    if (CanvasGroup* logos = Group(mLogoNode, "logoNode"))
        Tweens::Property(*logos, &CanvasGroup::alpha, &CanvasGroup::setAlpha, 0.0f, sFadeSeconds)
            .SetTarget(this);
    if (CanvasGroup* tips = Group(mTipsNode, "tipsNode"))
        Tweens::Property(*tips, &CanvasGroup::alpha, &CanvasGroup::setAlpha, 1.0f, sFadeSeconds)
            .SetDelay(sFadeSeconds)
            .SetTarget(this);
    Schedule("RequestATT", sPatentSeconds, [this] { RequestATT(); });
}

void SplashNode::RequestATT() {
    QZApplication* shell = QZApplication::Current();
    // Without a shell there is nothing to ask, and the privacy step follows. When permission is
    // requested, its reply ends the sequence and the consent message is not made.
    if (shell && shell->NeedRequestAppTrackingTransparencyAuthorization(GameManager::attAppStoreReview())) {
        if (GameManager::attInduce())
            if (SceneObject* page = Node(mATT, "ATT")) {
                if (CanvasGroup* group = page->GetComponent<CanvasGroup>()) {
                    group->setBlocksRaycasts(true);
                    Tweens::Property(*group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, 1.0f, sFadeSeconds)
                        .SetTarget(this);
                }
                if (auto* events = page->GetComponent<UiPointerEvents>())
                    events->onClick.Add(this, &SplashNode::OnClickATT);
            }
        // Started whether or not the page was shown, so the request still comes after 3 seconds
        // when there is no page or no tap.
        Schedule("OnTriggerATTRequest", sTrackingWaitSeconds, [this] { OnTriggerATTRequest(); });
        return;
    }
    if (!DifferenceManager::showPrivacyAgree()) {
        Complete();
        return;
    }
    SceneObject* canvas = Node(mCanvas, "Canvas");
    // The message receives onCompleted itself, so on this path Complete is not called.
    MessageAgree::Create(GameManager::GetText(DifferenceManager::privacyStringKey()),
                         canvas ? &canvas->transform() : nullptr, onCompleted);
}

void SplashNode::OnClickATT(const PointerEventData&) {
    OnTriggerATTRequest();
}

void SplashNode::OnTriggerATTRequest() {
    if (mHasTriggerATTRequest) return;
    mHasTriggerATTRequest = true;
    QZApplication* shell = QZApplication::Current();
    if (!shell) {
        Complete();
        return;
    }
    const Ref<SplashNode> self(this);
    // The callback carries no answer: the sequence ends the same way whatever the player chose.
    shell->RequestAppTrackingTransparencyAuthorization([self] {
        if (self) self->Complete();
    });
}

void SplashNode::Complete() {
    if (onCompleted) onCompleted();
}
