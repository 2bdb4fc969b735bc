/*
 * Binds the numbers of one motorcycle upgrade level to members of the same names, with no
 * references to other tables. The list is built once, on the first call, and shared by later
 * callers through a const reference.
 */
#include "game/data/tables/MotorcycleAttributeTemplate.h"

const std::vector<ConfigColumn<MotorcycleAttributeTemplate>>& MotorcycleAttributeTemplate::Columns() {
    using R = MotorcycleAttributeTemplate;
    // Torque and rpm limits appear twice, once plain and once with accelerate in the name. The
    // four members are floats, so swapping two of the member pointers would still compile and put
    // values into the wrong members.
    static const std::vector<ConfigColumn<R>> columns = {
        Col::Int<R>("refValue", &R::refValue),
        Col::Int<R>("upgradeCoinCost", &R::upgradeCoinCost),
        Col::Float<R>("feverDuration", &R::feverDuration),
        Col::Int<R>("maxHP", &R::maxHP),
        Col::Float<R>("mcf_max_motorTorque", &R::mcf_max_motorTorque),
        Col::Float<R>("mcf_max_rpm", &R::mcf_max_rpm),
        Col::Float<R>("mcf_accelerate_max_motorTorque", &R::mcf_accelerate_max_motorTorque),
        Col::Float<R>("mcf_accelerate_max_rpm", &R::mcf_accelerate_max_rpm),
        Col::Float<R>("mcf_accelerate_duration", &R::mcf_accelerate_duration),
        Col::Float<R>("mcf_accelerate_sprintForce", &R::mcf_accelerate_sprintForce),
        Col::Float<R>("mcf_jump_sprintForce", &R::mcf_jump_sprintForce),
        Col::Float<R>("mcf_bullet_time_velocity", &R::mcf_bullet_time_velocity),
        Col::Float<R>("mcf_idle_drive_rpm", &R::mcf_idle_drive_rpm),
        Col::Float<R>("mcf_max_brakeTorque", &R::mcf_max_brakeTorque),
        Col::Float<R>("mcf_max_yaw_angle", &R::mcf_max_yaw_angle),
        Col::Float<R>("mcf_yaw_sensitivity", &R::mcf_yaw_sensitivity),
        Col::Float<R>("mcf_horizontal_sensitivity", &R::mcf_horizontal_sensitivity),
    };
    return columns;
}
