/*
 * Binds the global constants, a mix of int and float columns, to members of the same names. The
 * list is a function-local static: the first call builds it and later calls return the same
 * vector, which lives until the program ends. MainTemplate refers to this row type through its
 * constant column.
 */
#include "game/data/tables/ConstantTemplate.h"

const std::vector<ConfigColumn<ConstantTemplate>>& ConstantTemplate::Columns() {
    using R = ConstantTemplate;
    // Int entries point at int members such as initialGem, and Float entries at float members such
    // as Pursuit_Range. A change to a member's type in the header therefore calls for a matching
    // change here.
    static const std::vector<ConfigColumn<R>> columns = {
        Col::Int<R>("initialGem", &R::initialGem),
        Col::Int<R>("initialCoin", &R::initialCoin),
        Col::Int<R>("authenticationGem", &R::authenticationGem),
        Col::Int<R>("Home_Shield_OpenLevel", &R::Home_Shield_OpenLevel),
        Col::Int<R>("Home_AttributePanel_OpenLevel", &R::Home_AttributePanel_OpenLevel),
        Col::Int<R>("Home_Weapon_OpenLevel", &R::Home_Weapon_OpenLevel),
        Col::Int<R>("Home_Motor_OpenLevel", &R::Home_Motor_OpenLevel),
        Col::Int<R>("Home_Task_OpenLevel", &R::Home_Task_OpenLevel),
        Col::Int<R>("Home_Signin_OpenLevel", &R::Home_Signin_OpenLevel),
        Col::Int<R>("Home_Exchange_OpenLevel", &R::Home_Exchange_OpenLevel),
        Col::Int<R>("Home_Challenge_OpenLevel", &R::Home_Challenge_OpenLevel),
        Col::Float<R>("Motorcycle_BrokenEffect_HP_Ratio", &R::Motorcycle_BrokenEffect_HP_Ratio),
        Col::Float<R>("Pursuit_Range", &R::Pursuit_Range),
        Col::Int<R>("DefeatPlayerCoinReward", &R::DefeatPlayerCoinReward),
        Col::Int<R>("BulletTime_GemReward", &R::BulletTime_GemReward),
        Col::Float<R>("BulletTime_duration", &R::BulletTime_duration),
        Col::Float<R>("BulletTime_timeScale", &R::BulletTime_timeScale),
        Col::Float<R>("Sensitivity_min", &R::Sensitivity_min),
        Col::Float<R>("Sensitivity_max", &R::Sensitivity_max),
        Col::Float<R>("Motor_attribute_max", &R::Motor_attribute_max),
        Col::Float<R>("Weapon_attribute_max", &R::Weapon_attribute_max),
    };
    return columns;
}
