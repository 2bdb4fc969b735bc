#include "engine/audio/AlsaErrorSilencer.h"

#include <dlfcn.h>

namespace {

void DropAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

AlsaErrorSilencer::AlsaErrorSilencer() {
    // The same copy SDL uses: already loaded when SDL links ALSA, or loaded once for both
    // when SDL opens it itself. Never closed, as SDL may hold it past us.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;
    mSetHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (mSetHandler) mSetHandler(&DropAlsaError);
}

AlsaErrorSilencer::~AlsaErrorSilencer() {
    if (mSetHandler) mSetHandler(nullptr);  // null: ALSA's default printing
}
