#pragma once

class Resources;

/// Makes audio clips (NAME.wav, NAME.ogg) loadable by path, also for loads of any type.
void RegisterAudioLoaders(Resources& resources);
