#pragma once
#include <memory>
#include <string>

class Component;
class MotorcycleTemplate;
class WeaponTemplate;

/// Warms up what the coming race will show (the motorcycle, the weapon, the tyre effect) while
/// the lobby waits, on the given controller's routines.
// TODO(shop): the warm-up itself; with every asset built in, Run and Stop have nothing to do yet.
class GameplayWarmup {
public:
    GameplayWarmup() = delete;

    static void Run(Component* runner, const std::shared_ptr<MotorcycleTemplate>& motorcycle,
                    const std::shared_ptr<WeaponTemplate>& weapon, const std::string& tyreEffect);
    static void Stop();
};
