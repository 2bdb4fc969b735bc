/*
 * Lists a light with Graphics while it is enabled; disabling tolerates Graphics being absent.
 */
#include "engine/render/Light.h"

#include "engine/core/World.h"
#include "engine/render/Graphics.h"

void Light::OnEnable() {
    world().Service<Graphics>().AddLight(*this);
}

void Light::OnDisable() {
    if (auto* g = world().FindService<Graphics>()) g->RemoveLight(*this);
}
