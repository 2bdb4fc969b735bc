#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

class MotorcycleTemplate;
class RectTransform;
class SceneObject;
class Text;
class WeaponTemplate;

/// The full-screen cover between an asset check and the player: while a check fails it shows
/// the check's message and a retry button, and runs the check again after each tap, with no
/// other way out. Built in code into the scene active when it is shown and gone with that
/// scene. Its state is shared: two routines needing it share the one cover, and either's Hide
/// removes it.
class ThemePackCover {
public:
    ThemePackCover() = delete;

    /// Checks the weapons' resources until they all load; hides the cover after when asked.
    static Routine EnsureWeapons(std::vector<std::shared_ptr<WeaponTemplate>> weapons, bool preview,
                                 bool hideWhenDone);
    /// Remote packs are off: nothing to fetch, these end at once.
    static Routine EnsureMotorcycle(std::string modelPath, bool hideWhenDone);
    static Routine EnsureVehicle(std::shared_ptr<MotorcycleTemplate> motorcycle, bool hideWhenDone);
    /// Shows the error (a fallback text when it is empty) and the retry button; ends after the
    /// tap, with the cover hidden.
    static Routine WaitForRetry(std::string error);

    static void Show();
    /// The root goes at the end of the frame; the tap flag stays.
    static void Hide();
    /// "Loading road 12%" and the like; p in 0..1, rounded half to even.
    static void SetProgress(float p);
    static void SetLoadingMotor(bool loading) { sLoadingMotor = loading; }
    static void SetLoadingBoss(bool loading) { sLoadingBoss = loading; }
    /// Anchors over the whole parent, zero offsets.
    static void Stretch(RectTransform& rect);
    /// The retry button's click.
    static void OnRetry() { sRetryClicked = true; }

    static bool IsShown() { return bool(sRoot); }
    /// The label's text; empty when not shown.
    static std::string LabelText();
    /// The retry button's object, while shown.
    static SceneObject* RetryButton() { return sRetry.Get(); }

private:
    static bool Chinese();

    static inline Ref<SceneObject> sRoot;
    static inline Ref<Text> sLabel;
    static inline Ref<SceneObject> sRetry;
    static inline bool sRetryClicked = false;
    static inline bool sLoadingBoss = false;
    static inline bool sLoadingMotor = false;
    static const bool sResetRegistered;  // a fresh host starts without a cover
};
