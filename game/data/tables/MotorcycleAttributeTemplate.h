/*
 * Declares the numbers of one upgrade level, held apart from MotorcycleTemplate and reached
 * through that row's attribute column, whose list can hold several levels.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ConfigTable.h"

/// One upgrade level of a motorcycle.
class MotorcycleAttributeTemplate : public ConfigTable<MotorcycleAttributeTemplate> {
public:
    static constexpr std::string_view sTableName = "MotorcycleAttributeTemplate";

    int refValue = 0;
    int upgradeCoinCost = 0;
    float feverDuration = 0.0f;
    int maxHP = 0;
    // The mcf_ members are floats and take the column names unchanged, which makes a table column
    // easy to trace to its member.
    float mcf_max_motorTorque = 0.0f;
    float mcf_max_rpm = 0.0f;
    float mcf_accelerate_max_motorTorque = 0.0f;
    float mcf_accelerate_max_rpm = 0.0f;
    float mcf_accelerate_duration = 0.0f;
    float mcf_accelerate_sprintForce = 0.0f;
    float mcf_jump_sprintForce = 0.0f;
    float mcf_bullet_time_velocity = 0.0f;
    float mcf_idle_drive_rpm = 0.0f;
    float mcf_max_brakeTorque = 0.0f;
    float mcf_max_yaw_angle = 0.0f;
    float mcf_yaw_sensitivity = 0.0f;
    float mcf_horizontal_sensitivity = 0.0f;

    static const std::vector<ConfigColumn<MotorcycleAttributeTemplate>>& Columns();
};
