#pragma once
#include <string>

/// The sound-key resolver over the sound table, installed into SampleSound2D at start-up.
/// A key with no row gives an empty clip path (no sound) and one warning per key and run;
/// an empty key gives nothing, silently.
class Sound2DKey2AudioProxy {
public:
    Sound2DKey2AudioProxy() = delete;

    /// The row's ClipPath, IsLoop, Delay (seconds) and volume (0..1).
    static void OnKey2Audio(const std::string& key, std::string& clipResName, bool& isLoop, float& delay,
                            float& volume);
    static void OnKey2AudioNoParam(const std::string& key, std::string& clipResName);

private:
    static const bool sResetRegistered;  // the keys warned about start again with every host
};
