#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include "engine/prefs/PrefsStore.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

struct Child {
    pid_t pid = -1;
    int reports = -1;  // read end of the pipe the child writes each saved counter to
};

Child StartChild(const std::string& storeFile) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const std::string fd = std::to_string(fds[1]);
    std::string program = PREFS_KILL_CHILD;
    std::string file = storeFile;
    std::string fdArg = fd;
    char* argv[] = {program.data(), file.data(), fdArg.data(), nullptr};
    // posix_spawn is fork+exec without copying this (sanitizer-sized) address space first.
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return {};
    }
    return {pid, fds[0]};
}

/// Reads whole reports until the pipe is empty (or, with a timeout, until one arrives).
/// Returns false at end of file.
bool ReadReports(int fd, int timeoutMs, int32_t& last, int& count) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return true;
    int32_t n;
    const ssize_t got = read(fd, &n, sizeof n);
    if (got <= 0) return false;
    if (got == sizeof n) {
        EXPECT_GT(n, last) << "reports must increase";
        last = n;
        ++count;
    }
    return true;
}

// A child sets and saves in a loop and is SIGKILLed at random moments, also while it opens
// the store and recovers the previous kill's journal. Every save that had returned must be
// there afterwards, whole: the counter, its string and its float come from one save.
TEST(PrefsKill, EverySaveThatReturnedSurvivesSigkill) {
    TempFolder folder;
    const std::string file = (folder.path() / "prefs.db").string();
    std::mt19937 rng(20240611);
    int32_t stored = 0;  // the counter found after the previous kill
    int totalReports = 0;
    constexpr int sKills = 200;
    // A bound for a hung child only: a sanitized start-up on a loaded machine is slow.
    constexpr int sReportWaitMs = 30000;
    for (int round = 0; round < sKills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Child child = StartChild(file);
        ASSERT_GT(child.pid, 0);
        int32_t lastReported = stored;
        int reports = 0;
        if (round % 4 == 0) {
            // Anywhere from exec to the first saves (ms).
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % 8000));
        } else {
            // Wait for a number of saves rather than for a time: how many saves fit into a
            // few milliseconds depends on how busy the disk is, the count of reports does not.
            const int wanted = 1 + int(rng() % 3);
            for (int tries = 0; reports < wanted && tries < wanted; ++tries)
                ReadReports(child.reports, sReportWaitMs, lastReported, reports);
            EXPECT_GE(reports, wanted) << "the child stopped saving";
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
        }
        kill(child.pid, SIGKILL);
        int status = 0;
        waitpid(child.pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped by itself with exit code " << WEXITSTATUS(status);
        while (ReadReports(child.reports, 0, lastReported, reports)) {
        }
        close(child.reports);
        totalReports += reports;

        LogCapture log;
        PrefsStore store;
        ASSERT_TRUE(store.Open(file));
        EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "the store must open intact";
        const int32_t n = store.GetInt("counter");
        // The save after the last report may have committed before the kill, no more.
        EXPECT_GE(n, lastReported);
        EXPECT_LE(n, lastReported + 1);
        if (n > 0) {
            EXPECT_EQ(store.GetString("slot" + std::to_string(n % 3)), "saved " + std::to_string(n));
            EXPECT_EQ(store.GetFloat("half"), float(n) / 2.0f);
        }
        if (n > 1) {
            EXPECT_EQ(store.GetString("slot" + std::to_string((n - 1) % 3)),
                      "saved " + std::to_string(n - 1));
        }
        stored = n;
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(totalReports, sKills) << "kills should land among saves, not only at start-up";
}

}  // namespace
