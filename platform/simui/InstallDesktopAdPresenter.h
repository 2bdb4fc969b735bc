#pragma once

class DesktopAdPresenter;
class World;

/// Puts the desktop simulation's ads on screen for windowed runs: an overlay canvas
/// above every other interface, kept across scene loads, with its own event system
/// so the placeholders take clicks in scenes that have none. Without it the
/// simulation presses its own buttons, as headless runs need. Calling again returns
/// the presenter already installed.
DesktopAdPresenter& InstallDesktopAdPresenter(World& world);
