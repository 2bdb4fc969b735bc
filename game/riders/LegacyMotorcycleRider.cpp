/*
 * Rewrites a vehicle row so that it names one fixed rider, and can shift that rider's mount for
 * listed models. UseOn has to come before GetFit, which accepts only rows already rewritten.
 */
#include "game/riders/LegacyMotorcycleRider.h"

#include "engine/core/Transform.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/riders/Player.h"

void LegacyMotorcycleRider::UseOn(const std::shared_ptr<MotorcycleTemplate>& row) {
    if (!row) return;
    // Written into the shared row itself, so every holder of it sees the change.
    row->playerSkin = Skin;
    row->animatorPath = Controller;
    row->needHat = false;
}

const LegacyMotorcycleRider::Fit*
LegacyMotorcycleRider::GetFit(const std::shared_ptr<MotorcycleTemplate>& row) {
    if (!row || row->type != VehicleType::motor) return nullptr;
    if (row->playerSkin != Skin || row->animatorPath != Controller) return nullptr;
    // With Fits empty this yields null, and AlignMount leaves the mount alone.
    for (const Fit& fit : Fits)
        if (fit.path == row->prefabPath) return &fit;
    return nullptr;
}

void LegacyMotorcycleRider::ApplyTemplate(const std::shared_ptr<MotorcycleTemplate>& row) {
    if (GetFit(row)) UseOn(row);
}

void LegacyMotorcycleRider::AlignMount(Player* player, const std::shared_ptr<MotorcycleTemplate>& row) {
    const Fit* fit = GetFit(row);
    if (!fit || !player || row->playerSkin != Skin) return;
    if (Transform* mount = player->transform().parent()) mount->setLocalPosition(fit->mount);
}
