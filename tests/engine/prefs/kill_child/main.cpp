// Child of the prefs kill test: sets and saves an increasing counter, with a string and a
// float that belong to the same save, until it is killed. After each Save returns it writes
// the counter (native int32) to the file descriptor it was given, so the parent knows what
// must be on disk.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/prefs/PrefsStore.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const int reportFd = std::atoi(argv[2]);
    PrefsStore store;
    if (!store.Open(argv[1])) return 3;
    for (int32_t n = store.GetInt("counter") + 1;; ++n) {
        store.SetInt("counter", n);
        store.SetString("slot" + std::to_string(n % 3), "saved " + std::to_string(n));
        store.SetFloat("half", float(n) / 2.0f);
        if (!store.Save()) return 4;
        if (write(reportFd, &n, sizeof n) != sizeof n) return 5;
    }
}
