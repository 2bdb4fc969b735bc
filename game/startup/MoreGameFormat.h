#pragma once

/// How a cross-promotion creative is shown: inside a caller's layout, or over the whole screen.
enum class MoreGameFormat { Native = 0, Splash = 1 };
