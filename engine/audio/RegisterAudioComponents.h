#pragma once

class World;

/// Names the audio source for templates, scenes and clones (its clip by resource path, volume,
/// loop, mute). Call once per world, before the first template loads.
void RegisterAudioComponents(World& world);
