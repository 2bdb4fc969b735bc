#pragma once

/// ALSA prints lines of its own to stderr when it finds no sound card ("ALSA lib ... cannot
/// find card"), before SDL reports the failure once. While a silencer lives, ALSA's error
/// handler drops those lines; the destructor gives ALSA its own printing back, so a device
/// that did open still reports its troubles. ALSA is looked up at run time: builds need no
/// ALSA headers, and where the library is absent this does nothing.
class AlsaErrorSilencer {
public:
    AlsaErrorSilencer();
    ~AlsaErrorSilencer();
    AlsaErrorSilencer(const AlsaErrorSilencer&) = delete;
    AlsaErrorSilencer& operator=(const AlsaErrorSilencer&) = delete;

private:
    using Handler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
    using SetHandler = int (*)(Handler handler);
    SetHandler mSetHandler = nullptr;
};
