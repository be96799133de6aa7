// SPDX-License-Identifier: GPL-3.0-or-later
// The search's thread count: what each text of XQCORE_THREADS gives, the default's cap, and
// the processors the process may use (its affinity mask and its control groups' quota,
// the latter read from a folder that stands for /proc and /sys/fs/cgroup).
#include "search/thread_count.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "search/processors.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace xq {
namespace {

struct AskedCase {
    const char* text;
    int asked;  // 0: the default
};

TEST(ThreadCount, EnvironmentTextGivesItsWrittenCount) {
    const AskedCase cases[] = {
        {nullptr, 0},  // unset
        {"", 0},      {"0", 0},   {"auto", 0}, {"AUTO", 0},
        {"Auto", 0},  {"1", 1},   {"3", 3},    {"15", 15},
        {"64", 64},   {"08", 8},  {" 3", 3},   {"3 ", 3},
        {"\t4\t", 4}, {"65", 0},  {"100", 0},  {"99999999999999999999", 0},
        {"-1", 0},    {"-3", 0},  {"+3", 0},   {"3.5", 0},
        {"3x", 0},    {"x3", 0},  {"3 4", 0},  {"four", 0},
        {"autox", 0}, {"aut", 0}, {" ", 0},    {"0x10", 0},
        {"1e1", 0},
    };
    for (const AskedCase& c : cases)
        EXPECT_EQ(threadsAsked(c.text), c.asked) << '"' << (c.text ? c.text : "(unset)") << '"';
}

TEST(ThreadCount, DefaultIsTheUsableProcessorsUpToTheCap) {
    EXPECT_EQ(defaultSearchThreads(0), 1);
    EXPECT_EQ(defaultSearchThreads(1), 1);
    EXPECT_EQ(defaultSearchThreads(3), 3);
    EXPECT_EQ(defaultSearchThreads(kDefaultThreadCap), kDefaultThreadCap);
    EXPECT_EQ(defaultSearchThreads(kDefaultThreadCap + 1), kDefaultThreadCap);
    EXPECT_EQ(defaultSearchThreads(256), kDefaultThreadCap);
}

TEST(ThreadCount, AskedCountWinsOverTheDefaultEvenAboveTheCap) {
    EXPECT_EQ(searchThreadsFor("15"), 15);
    EXPECT_EQ(searchThreadsFor("1"), 1);
    const int fallback = defaultSearchThreads(processors::usable());
    for (const char* ignored : {"0", "auto", "-2", "65", "lots", static_cast<const char*>(nullptr)})
        EXPECT_EQ(searchThreadsFor(ignored), fallback) << (ignored ? ignored : "(unset)");
}

TEST(Processors, QuotaRoundsUpToWholeProcessors) {
    EXPECT_EQ(processors::forQuota(-1, 100000), 0);  // cgroup v1: no quota
    EXPECT_EQ(processors::forQuota(0, 100000), 0);
    EXPECT_EQ(processors::forQuota(50000, 100000), 1);
    EXPECT_EQ(processors::forQuota(100000, 100000), 1);
    EXPECT_EQ(processors::forQuota(250000, 100000), 3);
    EXPECT_EQ(processors::forQuota(300000, 100000), 3);
    EXPECT_EQ(processors::forQuota(100000, 0), 0);

    EXPECT_EQ(processors::fromCpuMax("max 100000\n"), 0);
    EXPECT_EQ(processors::fromCpuMax("200000 100000\n"), 2);
    EXPECT_EQ(processors::fromCpuMax("150000 100000"), 2);
    EXPECT_EQ(processors::fromCpuMax(""), 0);
    EXPECT_EQ(processors::fromCpuMax("200000"), 0);
    EXPECT_EQ(processors::fromCpuMax("two 100000"), 0);
}

// A stand-in for /proc/self and the control group file systems.
class CgroupFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("xq-cgroup-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    void write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = root_ / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    int limit() const { return processors::cgroupLimit(root_.string()); }

    std::filesystem::path root_;
};

TEST_F(CgroupFolder, NoControlGroupsNoLimit) {
    EXPECT_EQ(limit(), 0);
    write("proc/self/cgroup", "0::/user.slice\n");
    write("proc/self/mountinfo",
          "30 1 0:26 / /sys/fs/cgroup rw,nosuid - cgroup2 cgroup2 rw,nsdelegate\n");
    EXPECT_EQ(limit(), 0);  // no cpu.max anywhere
    write("sys/fs/cgroup/user.slice/cpu.max", "max 100000\n");
    EXPECT_EQ(limit(), 0);
}

TEST_F(CgroupFolder, UnifiedGroupLimitIsTheLowestOnTheWayUp) {
    write("proc/self/cgroup", "0::/app.slice/game.scope\n");
    write("proc/self/mountinfo",
          "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
          "30 22 0:26 / /sys/fs/cgroup rw,nosuid - cgroup2 cgroup2 rw,nsdelegate\n");
    write("sys/fs/cgroup/app.slice/game.scope/cpu.max", "max 100000\n");
    write("sys/fs/cgroup/app.slice/cpu.max", "300000 100000\n");
    EXPECT_EQ(limit(), 3);
    write("sys/fs/cgroup/app.slice/game.scope/cpu.max", "150000 100000\n");
    EXPECT_EQ(limit(), 2);
}

TEST_F(CgroupFolder, VersionOneCpuHierarchyWithItsOwnMount) {
    // As on a system with the v1 hierarchies: the cpu controller shares a mount with
    // cpuacct, and the unified mount beside it sets nothing.
    write("proc/self/cgroup",
          "4:memory:/box\n"
          "2:cpu,cpuacct:/box\n"
          "0::/\n");
    write("proc/self/mountinfo",
          "25 22 0:22 / /sys/fs/cgroup/unified rw - cgroup2 cgroup2 rw\n"
          "26 22 0:23 / /sys/fs/cgroup/cpu,cpuacct rw - cgroup cgroup rw,cpu,cpuacct\n"
          "27 22 0:24 / /sys/fs/cgroup/memory rw - cgroup cgroup rw,memory\n");
    write("sys/fs/cgroup/cpu,cpuacct/box/cpu.cfs_quota_us", "-1\n");
    write("sys/fs/cgroup/cpu,cpuacct/box/cpu.cfs_period_us", "100000\n");
    EXPECT_EQ(limit(), 0);
    write("sys/fs/cgroup/cpu,cpuacct/box/cpu.cfs_quota_us", "400000\n");
    EXPECT_EQ(limit(), 4);
    // The memory hierarchy's folder holds no CPU limit that counts.
    write("sys/fs/cgroup/memory/box/cpu.cfs_quota_us", "100000\n");
    write("sys/fs/cgroup/memory/box/cpu.cfs_period_us", "100000\n");
    EXPECT_EQ(limit(), 4);
}

TEST_F(CgroupFolder, ContainerWhoseMountRootIsItsOwnGroup) {
    // Without a namespace of its own the process sees its full path, while the mount's
    // root is already its group: the limit is on the mount point itself.
    write("proc/self/cgroup", "0::/docker/abc123\n");
    write("proc/self/mountinfo",
          "40 30 0:30 /docker/abc123 /sys/fs/cgroup ro - cgroup2 cgroup2 rw\n");
    write("sys/fs/cgroup/cpu.max", "200000 100000\n");
    EXPECT_EQ(limit(), 2);
}

TEST(Processors, UsableIsAtLeastOneAndWithinTheAffinityMask) {
    EXPECT_GE(processors::usable(), 1);
    EXPECT_LE(processors::usable(), processors::inAffinityMask());
}

#if defined(__linux__)
// The affinity mask counts, as `taskset -c 0` makes it: the engine's thread count is
// read on the thread that creates the Engine, whose mask the process's threads inherit.
TEST(Processors, AffinityMaskOfTheCallingThreadCounts) {
    cpu_set_t original;
    ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
    int first = -1;
    for (int cpu = 0; cpu < CPU_SETSIZE && first < 0; ++cpu)
        if (CPU_ISSET(cpu, &original)) first = cpu;
    ASSERT_GE(first, 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const int inMask = processors::inAffinityMask();
    const int usable = processors::usable();
    const int threads = searchThreadsFor(nullptr);
    ASSERT_EQ(sched_setaffinity(0, sizeof original, &original), 0);
    EXPECT_EQ(inMask, 1);
    EXPECT_EQ(usable, 1);
    EXPECT_EQ(threads, 1);
}
#endif

}  // namespace
}  // namespace xq
