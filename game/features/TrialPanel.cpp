/*
 * Builds and runs the try-out popup shared by the weapon and motorcycle panels. BuildHost makes
 * the host, dimmer and layout, then OnCreate wires the buttons of the EquipmentReplacementView, or
 * of named nodes when the host has no view. Setting the item or the state redraws, and GuideCheck
 * decides on the finger hint. Accepting or closing ends in Completed, which raises onCallback once
 * and destroys the host; the ads button gets there through the video's callback. mBusy blocks
 * presses while a video is pending, and mCompleted blocks them after the answer.
 */
#include "game/features/TrialPanel.h"

#include <exception>
#include <memory>

#include "engine/core/InvalidOperation.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/kit/UiAtlas.h"
#include "game/app/shell/CustomButton.h"
#include "game/data/GameManager.h"
#include "game/data/ShopData.h"
#include "game/data/tables/QualityTemplate.h"
#include "game/shop/EquipmentReplacementResources.h"
#include "game/shop/EquipmentReplacementView.h"

SceneObject* TrialPanel::BuildHost(const char* hostName, Transform* parent) {
    // Resolved before any object is created, so an exception here leaves no half-built host in the
    // scene.
    const std::shared_ptr<ObjectTemplate> layout = EquipmentReplacementResources::Resolve();
    World& world = World::Current();
    SceneObject* host = world.CreateObject(hostName);
    RectTransform& rect = host->UseTransform<RectTransform>();
    rect.SetParent(parent, false);
    rect.Stretch();
    // The host's own dimmer, made before the layout so the entrance finds it first.
    SceneObject* dimmer = world.CreateObject("bg", &rect);
    dimmer->UseTransform<RectTransform>().Stretch();
    dimmer->AddComponent<Image>()->setColor(Color(0, 0, 0, 1));
    SceneObject* instance = Templates::Instantiate(*layout, &rect);
    // A failed instantiation takes the host and its dimmer down again before throwing, so no popup
    // without content stays behind.
    if (!instance) {
        world.DestroyImmediate(host);
        throw InvalidOperation(EquipmentReplacementResources::sMissingMessage);
    }
    instance->setName("EquipmentReplacementPanel");
    // Must be attached before Create adds the panel component: OnCreate searches for it and turns
    // to the named nodes when it finds none.
    instance->AddComponent<EquipmentReplacementView>();
    return host;
}

void TrialPanel::OnCreate() {
    PopupPanel::OnCreate();
    mReplacementView = GetComponentInChildren<EquipmentReplacementView>(true);
    mCloseAt = Time::unscaledTime() + sCloseDelaySeconds;
    EquipmentReplacementView* view = mReplacementView.Get();
    if (!view) {
        InitializeOlderLayout();
        return;
    }
    Ref<TrialPanel> self = this;
    view->Initialize(
        [self] {
            if (self) self->OnClickClose();
        },
        [self] {
            if (self) self->OnClickGet();
        },
        [self] {
            if (self) self->OnClickAdsTrial();
        });
}

void TrialPanel::setShopData(std::shared_ptr<ShopData> item) {
    mShopData = std::move(item);
    if (!mReplacementView) {
        RenderOlderLayout();
        return;
    }
    RefreshReplacement();
}

void TrialPanel::setState(State value) {
    // Assigning the same state again keeps the flag, so a redraw does not repeat the finger hint;
    // a real change lets GuideCheck run once more.
    if (value != mState) mGuideShown = false;
    mState = value;
    // mState starts as get, so its value alone cannot tell an assigned state from the default;
    // this flag can.
    mModernStateAssigned = true;
    if (!mReplacementView) {
        RenderOlderLayout();
        return;
    }
    RefreshReplacement();
}

void TrialPanel::RefreshReplacement() {
    EquipmentReplacementView* view = mReplacementView.Get();
    // Without an item there is nothing to draw, which lets callers set item and state in either
    // order.
    if (!view || !mShopData) return;
    view->RenderTrial(*this, mBusy || mCompleted, mCloseAvailable);
    GuideCheck();
}

void TrialPanel::GuideCheck() {
    if (!mModernStateAssigned || mGuideShown || mCompleted) return;
    mGuideShown = true;
    EquipmentReplacementView* view = mReplacementView.Get();
    Transform* anchor = view ? view->TrialActionTransform(false) : nullptr;
    if (!anchor)
        if (SceneObject* get = OlderNode(mState == State::trial ? "trial" : "get"))
            anchor = &get->transform();
    SceneObject* target = anchor ? &anchor->object() : nullptr;
    if (mState == State::trial) {
        // Every free try-out shows the hand; the saved step is written, never read, here.
        GameManager::ShowFingerHint(target);
        GameManager::setGuideFirstTrial(false);
    } else if (mState == State::get && GameManager::guideFirstTrialGet()) {
        GameManager::ShowFingerHint(target);
        GameManager::setGuideFirstTrialGet(false);
    }
}

void TrialPanel::Update(float) {
    // Unscaled time keeps the delay running while the game's time scale is zero. Created at 20.0,
    // the panel allows closing from the first update at or after 21.0, and later updates return at
    // once.
    if (mCloseAvailable || Time::unscaledTime() < mCloseAt) return;
    mCloseAvailable = true;
    RefreshReplacement();
}

void TrialPanel::OnClickClose() {
    // A free try-out cannot be declined, so the trial state refuses to close even after the delay.
    if (mBusy || mCompleted || !mCloseAvailable || mState == State::trial) return;
    Completed(true);
}

void TrialPanel::OnClickGet() {
    if (mBusy || mCompleted) return;
    Completed(false);
}

void TrialPanel::OnClickTrial() {
    OnClickGet();
}

void TrialPanel::OnClickAdsTrial() {
    if (mBusy || mCompleted) return;
    if (mDevelopmentTrial) {
        Completed(false);
        return;
    }
    mBusy = true;
    RefreshReplacement();
    // Shared by the video callback and the catch block, so only the first outcome counts: a
    // repeated report, or one arriving after an exception, is dropped.
    auto reported = std::make_shared<bool>(false);
    Ref<TrialPanel> self = this;
    try {
        GameManager::PlayRewardsVideoAds(eAdsTag(adsTag()), [self, reported](bool success) {
            if (*reported) return;
            *reported = true;
            TrialPanel* panel = self.Get();
            if (!panel || panel->mCompleted) return;
            panel->mBusy = false;
            if (success)
                panel->Completed(false);
            else
                panel->RefreshReplacement();
        });
    } catch (...) {
        *reported = true;
        // The callback may have run before the exception, so the panel is tested before its
        // members are touched.
        if (self) {
            mBusy = false;
            RefreshReplacement();
        }
        throw;
    }
}

// Both flags are set before the redraw and the event, so a handler that calls back into the panel
// is turned away by the guards. The host is destroyed last, which lets handlers still read the
// item and state; they must not destroy the panel immediately, because the last line still uses
// it.
void TrialPanel::Completed(bool isClose) {
    if (mCompleted) return;
    mBusy = true;
    mCompleted = true;
    RefreshReplacement();
    onCallback.Raise(isClose);
    world().Destroy(&object());
}

// The older layout: every "@" text localised, its four buttons bound by name and the close
// button popped in after the delay. Only what the nodes it names need.

SceneObject* TrialPanel::OlderNode(const char* name) {
    Transform* found = transform().FindDescendant(name);
    return found ? &found->object() : nullptr;
}

CustomButton* TrialPanel::OlderButton(const char* name) {
    SceneObject* node = OlderNode(name);
    if (!node) return nullptr;
    CustomButton* button = node->GetComponent<CustomButton>();
    return button ? button : node->AddComponent<CustomButton>();
}

void TrialPanel::InitializeOlderLayout() {
    PopupPanel::ApplyTextKeys(object());
    Ref<TrialPanel> self = this;
    const struct {
        const char* name;
        void (TrialPanel::*handler)();
    } bindings[] = {{"close", &TrialPanel::OnClickClose},
                    {"get", &TrialPanel::OnClickGet},
                    {"trialAds", &TrialPanel::OnClickAdsTrial},
                    {"trial", &TrialPanel::OnClickTrial}};
    for (const auto& binding : bindings)
        if (CustomButton* button = OlderButton(binding.name))
            button->onClick.Add([self, handler = binding.handler] {
                if (self) (self.Get()->*handler)();
            });
    if (SceneObject* close = OlderNode("close")) {
        Transform& t = close->transform();
        // Starts at scale zero and grows to one over 0.3 seconds, after the same one-second delay
        // that OnClickClose enforces. The getter reports 1, the end value, when the button is
        // gone.
        t.setLocalScale(Vec3::Zero());
        Ref<Transform> popped = &t;
        Tweens::To<float>([popped] { return popped ? popped->localScale().x : 1.0f; },
                          [popped](float s) {
                              if (popped) popped->setLocalScale(Vec3(s, s, 1));
                          },
                          1.0f, 0.3f)
            .SetDelay(sCloseDelaySeconds)
            .SetEase(Ease::OutBack)
            .SetTarget(&t)
            .SetUnscaledTime();
    }
}

void TrialPanel::RenderOlderLayout() {
    if (mShopData) {
        const float max = attributeMaxValue();
        const float value = attributeValue();
        if (SceneObject* n = OlderNode("attrName"))
            if (Text* text = n->GetComponent<Text>()) text->setText(GameManager::GetText(attributeNameKey()));
        // The fill is the share of the maximum, so 30 of 120 gives 0.25; a maximum of zero gives
        // an empty bar instead of a division by zero.
        if (SceneObject* n = OlderNode("attrFill"))
            if (Image* image = n->GetComponent<Image>()) image->setFillAmount(max > 0 ? value / max : 0.0f);
        if (SceneObject* n = OlderNode("attrValue"))
            if (Text* text = n->GetComponent<Text>()) text->setText(GameManager::K1(value));
        if (SceneObject* n = OlderNode("title"))
            if (Text* text = n->GetComponent<Text>()) text->setText(mShopData->nameMax());
        if (SceneObject* n = OlderNode("displayFrame"))
            if (Image* image = n->GetComponent<Image>(); image && mShopData->quality()) {
                const QualityTemplate& q = *mShopData->quality();
                image->setColor(Color(q.R / 255.0f, q.G / 255.0f, q.B / 255.0f, 1));
            }
        if (SceneObject* n = OlderNode("displayIcon"))
            if (Image* image = n->GetComponent<Image>()) image->setSprite(UiAtlas::GetSprite(displayIcon()));
        if (CustomButton* ads = OlderButton("trialAds"))
            ads->SetAdsTag(mShopData->type() == ShopData::ItemType::motor ? eAdsTag::reward_trial_motor
                                                                          : eAdsTag::reward_trial_weapon);
    }
    // Until a state is assigned, the default get must not switch buttons or trigger the hint.
    if (!mModernStateAssigned) return;
    const struct {
        const char* name;
        State state;
    } buttons[] = {{"trial", State::trial}, {"trialAds", State::trialAds}, {"get", State::get}};
    for (const auto& b : buttons)
        if (SceneObject* node = OlderNode(b.name)) node->SetActive(mState == b.state);
    if (mState == State::trial)
        if (SceneObject* close = OlderNode("close")) close->SetActive(false);
    GuideCheck();
}
