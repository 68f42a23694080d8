// The settings file under a kill at any moment, and under a disk that stops
// taking writes. Both run the writer in a child process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/store/SettingsStore.h"
#include "platform/store/StoreTestSupport.h"

namespace hh {
namespace {

constexpr int kKeys = 50;

std::string KeyOf(int i) {
    return "k" + std::to_string(i % kKeys);
}

bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Child: continues the sequence where the file left it and reports each
// finished round of writes on the pipe, until it is killed. Per round i:
// "k<i%50>" = i, then "f" = i as a float, then "count" = i.
[[noreturn]] void WriteUntilKilled(const std::string& path, int reportFd) {
    std::string message;
    auto store = SettingsStore::OpenFile(path, &message);
    if (store->isInMemory() || !message.empty()) _exit(3);
    for (int i = store->GetInt("count", -1) + 1;; ++i) {
        store->SetInt(KeyOf(i), i);
        store->SetFloat("f", static_cast<float>(i));
        store->SetInt("count", i);
        if (!WriteAll(reportFd, &i, sizeof i)) _exit(4);
    }
}

struct Killed {
    int lastReported = -1;
    bool killedBySignal = false;
};

Killed RunAndKillAfter(const std::string& path, int writes) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        WriteUntilKilled(path, fds[1]);
    }
    close(fds[1]);
    Killed k;
    for (int got = 0; got < writes;) {
        int i;
        if (read(fds[0], &i, sizeof i) != sizeof i) break;  // the child died early
        k.lastReported = i;
        ++got;
    }
    kill(pid, SIGKILL);
    // Whatever the child managed to report before the signal landed was also
    // committed, so it counts.
    int i;
    while (read(fds[0], &i, sizeof i) == sizeof i) k.lastReported = i;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    k.killedBySignal = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return k;
}

TEST(SettingsStoreCrash, a_kill_at_any_moment_leaves_every_acknowledged_write_and_nothing_invented) {
    test::ScratchFolder folder;
    const std::string path = folder / "settings.db";
    int previousCount = -1;
    // Rounds of different lengths so the kills land at different points of
    // the write, commit and checkpoint cycle.
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Killed k = RunAndKillAfter(path, 40 + round * 53);
        ASSERT_TRUE(k.killedBySignal) << "the writer stopped on its own";

        std::string message;
        auto store = SettingsStore::OpenFile(path, &message);
        ASSERT_FALSE(store->isInMemory());
        EXPECT_EQ(message, "");
        const int c = store->GetInt("count", -1);
        EXPECT_GE(c, k.lastReported) << "a write the child saw finish was lost";
        EXPECT_GT(c, previousCount);
        EXPECT_LE(c, k.lastReported + 1);

        // The round after `c` may have got one write in before the kill.
        const float f = store->GetFloat("f");
        EXPECT_TRUE(f == static_cast<float>(c) || f == static_cast<float>(c + 1)) << f;
        for (int j = 0; j < kKeys; ++j) {
            const std::string key = "k" + std::to_string(j);
            const int expected = c >= j ? c - ((c - j) % kKeys) : -1;
            const bool nextRound = (c + 1) % kKeys == j;
            if (expected < 0 && !nextRound) {
                EXPECT_FALSE(store->HasKey(key)) << key;
                continue;
            }
            const int v = store->GetInt(key, -1);
            EXPECT_TRUE(v == expected || (nextRound && v == c + 1)) << key << " = " << v << ", count " << c;
        }
        previousCount = c;
    }
    EXPECT_TRUE(folder.Entries("settings.db.broken").empty());
}

// ---- Kills at random moments ------------------------------------------------
//
// The writer's work is a sequence of operations, each one transaction: op 2i
// writes the ten keys "b0".."b9" = i together (as the first run writes its
// defaults), op 2i+1 writes "count" = i. Every state of the file after a
// whole number of operations can be told apart, so a reopen says how many
// were done.

constexpr int kBatchKeys = 10;

std::string BatchKey(int j) {
    return "b" + std::to_string(j);
}

// How many operations the file holds; -1 when it holds something no prefix of the sequence leaves.
int OperationsDone(const SettingsStore& store) {
    int present = 0;
    for (int j = 0; j < kBatchKeys; ++j) present += store.HasKey(BatchKey(j));
    if (present == 0) return store.HasKey("count") ? -1 : 0;
    if (present != kBatchKeys) return -1;  // a batch landed in part
    const int i = store.GetInt(BatchKey(0));
    for (int j = 1; j < kBatchKeys; ++j)
        if (store.GetInt(BatchKey(j)) != i) return -1;
    if (!store.HasKey("count")) return i == 0 ? 1 : -1;
    const int count = store.GetInt("count");
    if (count == i - 1) return 2 * i + 1;
    if (count == i) return 2 * i + 2;
    return -1;
}

void RunOperation(SettingsStore& store, int op) {
    const int i = op / 2;
    if (op % 2 == 1) {
        store.SetInt("count", i);
        return;
    }
    store.WriteTogether([&] {
        for (int j = 0; j < kBatchKeys; ++j) store.SetInt(BatchKey(j), i);
    });
}

// Child: goes on from where the file stands and reports the number of
// operations done after each one, until it is killed.
[[noreturn]] void OperateUntilKilled(const std::string& path, int reportFd) {
    std::string message;
    auto store = SettingsStore::OpenFile(path, &message);
    if (store->isInMemory() || !message.empty()) _exit(3);
    int done = OperationsDone(*store);
    if (done < 0) _exit(5);
    for (;;) {
        RunOperation(*store, done++);
        if (!WriteAll(reportFd, &done, sizeof done)) _exit(4);
    }
}

// Starts a writer, lets it report `reports` operations, kills it, and returns
// the last number it reported (-1 for none).
int KillAfterReports(const std::string& path, int reports) {
    int fds[2];
    if (pipe(fds) != 0) return -2;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        OperateUntilKilled(path, fds[1]);
    }
    close(fds[1]);
    int last = -1, done = 0;
    for (int got = 0; got < reports && read(fds[0], &done, sizeof done) == sizeof done; ++got) last = done;
    kill(pid, SIGKILL);
    while (read(fds[0], &done, sizeof done) == sizeof done) last = done;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) return -3;
    return last;
}

int KillsToRun() {
    // HH_STORE_KILLS=N runs N kills instead of the few hundred of the suite.
    if (const char* env = std::getenv("HH_STORE_KILLS"); env && std::atoi(env) > 0) return std::atoi(env);
    return 300;
}

TEST(SettingsStoreCrash, a_writer_killed_at_random_moments_never_loses_a_write_it_reported_nor_half_of_one) {
    test::ScratchFolder folder;
    const std::string path = folder / "settings.db";
    const int kills = KillsToRun();
    std::mt19937 random(20240611);
    int before = 0, survived = 0, inTheMiddle = 0;
    for (int k = 0; k < kills; ++k) {
        // Up to a dozen reports, now and then none: killed while it opens the file.
        const int reports = std::uniform_int_distribution<int>(0, 12)(random);
        SCOPED_TRACE("kill " + std::to_string(k) + " after " + std::to_string(reports) + " reports");
        const int reported = KillAfterReports(path, reports);
        ASSERT_GE(reported, -1) << "the writer failed before it was killed";

        std::string message;
        auto store = SettingsStore::OpenFile(path, &message);
        ASSERT_FALSE(store->isInMemory());
        ASSERT_EQ(message, "");
        const int done = OperationsDone(*store);
        ASSERT_GE(done, 0) << "the file holds part of a transaction";
        const int atLeast = std::max(before, reported);
        ASSERT_GE(done, atLeast) << "a write the writer saw finish was lost";
        ASSERT_LE(done, atLeast + 1) << "the file holds writes nobody made";
        inTheMiddle += done == atLeast + 1;
        before = done;
        ++survived;
    }
    EXPECT_EQ(survived, kills);
    EXPECT_TRUE(folder.Entries("settings.db.broken").empty());
    std::printf("kills survived: %d of %d, %d of them after a commit the writer could not report\n", survived,
                kills, inTheMiddle);
}

// Child: a file-size limit makes the disk refuse writes part-way, then lifts.
// Exit status: 0 when the store behaved, else the number of the broken rule.
[[noreturn]] void WriteOntoFullDisk(const std::string& path) {
    signal(SIGXFSZ, SIG_IGN);
    auto store = SettingsStore::OpenFile(path);
    if (store->isInMemory()) _exit(10);
    store->SetInt("before", 1);
    test::LogCapture log;
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlim_t unlimited = limit.rlim_cur;
    limit.rlim_cur = 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &limit);
    const std::string filler(200, 'x');
    int i = 0;
    for (; i < 5000 && log.Count(LogLevel::Warning) == 0; ++i) store->SetInt(filler + std::to_string(i), i);
    if (log.Count(LogLevel::Warning) != 1) _exit(11);  // never refused: the limit did not bite
    for (int j = 0; j < 20; ++j) store->SetInt("during", j);
    if (log.Count(LogLevel::Warning) != 1) _exit(12);  // one message for a run of failures
    if (store->GetInt("during") != 19) _exit(13);      // the value holds for this run
    if (store->GetInt(filler + std::to_string(i - 1)) != i - 1) _exit(14);
    if (store->GetInt("before") != 1) _exit(15);

    // Room again: the same value written once more must reach the disk.
    limit.rlim_cur = unlimited;
    setrlimit(RLIMIT_FSIZE, &limit);
    store->SetInt("during", 19);
    if (log.Count(LogLevel::Info) != 1) _exit(16);  // "saved again"
    _exit(0);
}

TEST(SettingsStoreCrash, a_disk_that_refuses_writes_is_reported_once_and_the_values_are_saved_when_it_has_room_again) {
    test::ScratchFolder folder;
    const std::string path = folder / "settings.db";
    const pid_t pid = fork();
    if (pid == 0) WriteOntoFullDisk(path);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // What was saved before the disk filled is still there, and the file opens.
    std::string message;
    auto store = SettingsStore::OpenFile(path, &message);
    EXPECT_EQ(message, "");
    EXPECT_EQ(store->GetInt("before"), 1);
    EXPECT_EQ(store->GetInt("during"), 19);
}

}  // namespace
}  // namespace hh
