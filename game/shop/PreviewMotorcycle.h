#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

class Animator;
class MotorcycleTemplate;
class Transform;

/// The motorcycle standing in the garage: its showcase model when it has one, else its race model
/// made inert, idling on real time so a paused game does not freeze it.
class PreviewMotorcycle final : public Component {
public:
    static constexpr const char* sShowcaseFolder = "Entities/Motocycle_1/";
    static constexpr const char* sShowcaseSuffix = "_showcase";
    static constexpr const char* sEntranceName = "MotorcycleShowcaseEntrance";
    static constexpr float sIdleHoldSeconds = 0.5f;

    /// The model to show; throws std::invalid_argument without a row or model path.
    static std::string ResourcePath(const std::shared_ptr<MotorcycleTemplate>& row);
    /// The preview under parent; the model's load error passes to the caller.
    static PreviewMotorcycle* Create(const std::shared_ptr<MotorcycleTemplate>& row, Transform* parent);

private:
    void Setup(const std::shared_ptr<MotorcycleTemplate>& row);
    void PlayIdle(const std::shared_ptr<MotorcycleTemplate>& row);
    /// These bikes' idle plays once, holds its last pose and starts again, whatever the clip loops.
    Routine RepeatIdleWithInterval(Ref<Animator> animator, int idleState);
};
