#pragma once
#include <memory>

#include "engine/math/Color.h"

class ThemeTemplate;

/// One theme of the level ring: its table row and the theme that follows it. Applying the
/// theme's look to the scene needs the theme-pack layer above this one
/// (ThemeEnvironment::SetupGlobalEnvironment in game/world).
class Theme {
public:
    explicit Theme(std::shared_ptr<ThemeTemplate> row) : mTemplate(std::move(row)) {}

    /// The theme's row (the design calls it `template`, a reserved word here).
    const std::shared_ptr<ThemeTemplate>& themeTemplate() const { return mTemplate; }
    /// The following theme of the ring; null outside a ring (the challenge run's theme).
    std::shared_ptr<Theme> next() const { return mNext.lock(); }
    void setNext(const std::shared_ptr<Theme>& theme) { mNext = theme; }

    /// The fog colour of the row: only the low byte of each channel counts (300 reads as 44),
    /// over 255, opaque.
    Color fogColor() const;

private:
    std::shared_ptr<ThemeTemplate> mTemplate;
    std::weak_ptr<Theme> mNext;  // weak: the ring's last theme points back at the first
};
