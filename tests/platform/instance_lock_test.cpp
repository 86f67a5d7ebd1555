/*
 * Checks that a named lock is held by one holder at a time. A second holder, whether in this
 * process or in another, fails until the first releases it, is destroyed or its process dies. It
 * also checks where the lock file goes, which names are refused, and that a lock file that cannot
 * be opened lets the program carry on without holding anything.
 */
#include "platform/system/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/runtime/error.h"
#include "tests/support/error_helpers.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

TEST(InstanceLockTest, SecondHolderFailsUntilTheFirstLetsGo) {
    test::TempDir dir;
    // Pointing XDG_RUNTIME_DIR at the temporary folder keeps this lock apart from any real one;
    // the constructor given no folder reads it, as filePath shows.
    test::ScopedEnv runtime("XDG_RUNTIME_DIR", dir.path());
    {
        InstanceLock first("QFEngine");
        EXPECT_EQ(first.filePath(), dir.path("QFEngine.lock"));
        ASSERT_TRUE(first.tryAcquire());
        EXPECT_TRUE(first.tryAcquire());  // asking again keeps it

        InstanceLock second("QFEngine");
        EXPECT_FALSE(second.tryAcquire());
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(InstanceLock("QFSetup").tryAcquire());  // another name is another lock

        first.release();
        EXPECT_TRUE(second.tryAcquire());
        // Once second holds the lock, first cannot take it back: release gave up the file lock
        // itself.
        EXPECT_FALSE(first.tryAcquire());
    }
    // Destroyed holders release the lock.
    EXPECT_TRUE(InstanceLock("QFEngine").tryAcquire());
}

TEST(InstanceLockTest, EndOfAProcessReleasesItsLock) {
    test::TempDir dir;
    int ready[2];
    // The pipe makes the parent wait until the child has really taken the lock; without it the
    // parent could find the lock still free.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstanceLock lock("QFEngine", dir.path());
        const char answer = lock.tryAcquire() ? '1' : '0';
        (void)::write(ready[1], &answer, 1);
        ::pause();  // held until killed
        ::_exit(0);
    }
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    EXPECT_EQ(answer, '1');
    InstanceLock mine("QFEngine", dir.path());
    // The child is killed with SIGKILL, so it runs no destructor or release; mine succeeding
    // afterwards shows that the end of the process alone frees the lock.
    EXPECT_FALSE(mine.tryAcquire());
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(mine.tryAcquire());
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(InstanceLockTest, FallbackFolderAndBadNames) {
    test::ScopedEnv runtime("XDG_RUNTIME_DIR", std::nullopt);
    test::ScopedEnv temp("TMPDIR", "/var/tmp");
    // With no XDG_RUNTIME_DIR the file goes in TMPDIR, and its name carries the user id so users
    // sharing that folder get separate locks.
    EXPECT_EQ(InstanceLock::defaultPath("QFEngine"), "/var/tmp/QFEngine-" + std::to_string(::getuid()) + ".lock");
    for (const char* bad : {"", "a/b", "..", "."}) {
        // The constructor itself raises the error, before any file is touched.
        EXPECT_EQ(test::errorOf([&] { InstanceLock lock(bad); }), kErrInvalidCall) << bad;
    }
}

TEST(InstanceLockTest, AnUnopenableLockFileDoesNotBlock) {
    test::TempDir dir;
    dir.makeFolder("QFEngine.lock");  // a folder where the file should be
    InstanceLock lock("QFEngine", dir.path());
    // tryAcquire reports success so startup goes on, but held() stays false.
    EXPECT_TRUE(lock.tryAcquire());
    EXPECT_FALSE(lock.held());  // nothing tells that no other instance runs
}

}  // namespace
}  // namespace qf
