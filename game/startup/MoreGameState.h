#pragma once

/// Where a cross-promotion site's creative is in its cycle: fetched, shown, fetched again.
enum class MoreGameState { None = 0, Waiting = 1, Processing = 2, Completed = 3, Displaying = 4 };
