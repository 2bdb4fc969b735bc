#pragma once
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/app/shell/PopupPanel.h"
#include "game/shop/EquipmentReplacementView.h"

class CustomButton;
class ObjectTemplate;
class ShopData;
class Transform;

/// Lends a motorcycle or weapon for one race, or offers it for keeps after a won try-out race.
/// It grants nothing itself: it answers once through onCallback (true: closed, false: accepted)
/// and destroys itself; the lobby does the rest.
class TrialPanel : public PopupPanel {
public:
    enum class State { trial = 0, trialAds = 1, get = 2 };

    /// The popup of type T under `parent`: a host "<T>Host" with its own dimmer and the shared
    /// layout. Throws InvalidOperation when the layout is missing; nothing is built then.
    template <class T> static T* Create(Transform* parent) {
        SceneObject* host = BuildHost(T::sHostName, parent);
        return host->AddComponent<T>();
    }

    Event<bool> onCallback;  // isClose

    const std::shared_ptr<ShopData>& shopData() const { return mShopData; }
    void setShopData(std::shared_ptr<ShopData> item);
    State state() const { return mState; }
    void setState(State value);
    bool developmentTrial() const { return mDevelopmentTrial; }
    void setDevelopmentTrial(bool value) { mDevelopmentTrial = value; }

    /// Draws through the view and, once item and state are both set, runs the finger-hint check.
    void RefreshReplacement();
    /// Reports once and destroys the host; onClose is not raised.
    void Completed(bool isClose);

    void OnClickClose();
    void OnClickGet();
    void OnClickTrial();
    void OnClickAdsTrial();

    EquipmentReplacementView* replacementView() const { return mReplacementView.Get(); }
    bool busy() const { return mBusy; }
    bool completed() const { return mCompleted; }
    bool closeAvailable() const { return mCloseAvailable; }

    virtual std::string attributeNameKey() const = 0;
    virtual float attributeMaxValue() const = 0;
    virtual float attributeValue() const = 0;
    virtual std::string displayIcon() const = 0;
    virtual int adsTag() const = 0;

    void OnCreate() override;
    void Update(float dt) override;

private:
    static constexpr float sCloseDelaySeconds = 1.0f;  // unscaled

    static SceneObject* BuildHost(const char* hostName, Transform* parent);
    void GuideCheck();

    // A layout without the view: its own named nodes.
    void InitializeOlderLayout();
    void RenderOlderLayout();
    SceneObject* OlderNode(const char* name);
    CustomButton* OlderButton(const char* name);

    bool mDevelopmentTrial = false;
    Ref<EquipmentReplacementView> mReplacementView;
    bool mBusy = false;
    bool mCompleted = false;
    bool mModernStateAssigned = false;
    bool mGuideShown = false;
    bool mCloseAvailable = false;
    float mCloseAt = 0.0f;
    std::shared_ptr<ShopData> mShopData;
    State mState = State::get;
};
