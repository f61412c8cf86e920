#include "platform/Cores.h"

#include "TestFolder.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

int AffinityCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    EXPECT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    return CPU_COUNT(&set);
}

// The count a child process finds after its affinity is cut to the first CPU
// it may run on, as taskset -c does before a program starts.
int CoresOfChildOnOneCpu(const std::string& cpuMaxPath) {
    const pid_t child = fork();
    if (child == 0) {
        cpu_set_t set;
        CPU_ZERO(&set);
        sched_getaffinity(0, sizeof set, &set);
        int first = 0;
        while (!CPU_ISSET(first, &set))
            ++first;
        CPU_ZERO(&set);
        CPU_SET(first, &set);
        if (sched_setaffinity(0, sizeof set, &set) != 0) _exit(100);
        _exit(UsableCores(cpuMaxPath));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CoresTest, FollowTheAffinityMask) {
    EXPECT_EQ(UsableCores(""), AffinityCount());
    EXPECT_LE(UsableCores(), AffinityCount());
    EXPECT_GE(UsableCores(), 1);
    EXPECT_EQ(CoresOfChildOnOneCpu(""), 1);
}

TEST(CoresTest, AQuotaRoundedUpLimitsTheCount) {
    const TTestFolder folder;
    const int cpus = AffinityCount();
    const struct {
        const char* content;
        int expected;
    } cases[] = {
        {"max 100000\n", cpus},
        {"100000 100000\n", 1},
        {"150000 100000\n", std::min(cpus, 2)},
        {"50000 100000\n", 1},        // less than one core still runs on one
        {"1 1000000\n", 1},           // at least one
        {"100000000 100000\n", cpus}, // more time than cores: the cores limit
        {"", cpus},                   // nothing to go by
        {"garbage\n", cpus},
        {"100000 0\n", cpus},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        EXPECT_EQ(UsableCores(folder.Write("cpu.max", c.content)), c.expected);
    }
    EXPECT_EQ(UsableCores(folder / "missing"), cpus);
    EXPECT_EQ(CoresOfChildOnOneCpu(folder.Write("cpu.max", "400000 100000\n")), 1);
}

TEST(CoresTest, TheQuotaFileIsTheOneOfTheProcesssCgroup) {
    EXPECT_EQ(CgroupCpuMaxPath("0::/user.slice/session-2.scope\n"),
              "/sys/fs/cgroup/user.slice/session-2.scope/cpu.max");
    EXPECT_EQ(CgroupCpuMaxPath("0::/\n"), "/sys/fs/cgroup/cpu.max");
    // Hybrid: the v1 controllers' lines are passed over.
    EXPECT_EQ(CgroupCpuMaxPath("4:memory:/a\n1:cpu:/b\n0::/c"), "/sys/fs/cgroup/c/cpu.max");
    EXPECT_EQ(CgroupCpuMaxPath("4:memory:/a\n1:cpu,cpuacct:/b\n"), "");
    EXPECT_EQ(CgroupCpuMaxPath(""), "");
}

} // namespace
