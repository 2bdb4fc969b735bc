#pragma once
#include "engine/core/HostStatics.h"
#include "engine/core/Ref.h"
#include "game/startup/MoreGameGroup.h"
#include "game/startup/MoreGameView.h"

/// Gives each view kind T its own one live view, `active`. A destroyed view clears it, sends its
/// group back to Waiting (so a fresh creative is fetched) and gives back its video texture.
template <class T> class MoreGameViewGenericity : public MoreGameView {
public:
    static inline Ref<T> active;

    void OnCreate() override {
        // Registered with the first view of the kind: before it, `active` has never been set.
        static const bool resetRegistered = HostStatics::Add([] { active.Reset(); });
        (void)resetRegistered;
        active = static_cast<T*>(this);
    }

    void OnDestroy() override {
        if (active.Get() == static_cast<T*>(this)) active.Reset();
        if (MoreGameGroup* shown = mMoreGameGroup.Get()) shown->state = MoreGameState::Waiting;
        ReleaseVideo();
    }
};
