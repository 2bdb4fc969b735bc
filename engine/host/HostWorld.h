#pragma once

class SafeAreaInsets;
class World;

/// What every host gives its world before the first frame, headless or windowed alike: the
/// interface bridge, and an event system kept across scene loads, so a tap reaches the
/// interface the same way whichever host runs and whatever scene is loaded. Calling again
/// does nothing.
void PrepareHostWorld(World& world);

/// One screen for everyone: the cameras and the interface get the same size in pixels, and
/// the interface the safe area for it.
void ApplyHostScreen(World& world, int width, int height, const SafeAreaInsets& safeArea);
