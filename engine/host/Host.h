#pragma once

class World;

/// Drives the frame loop of one world until it stops. The headless host and the
/// windowed host share the loop; only the clock and the window differ.
class Host {
public:
    virtual ~Host() = default;
    /// Runs frames until the world asks to quit or maxFrames have run (0: no limit).
    /// Returns the process exit status.
    virtual int Run(World& world, int maxFrames) = 0;
};
