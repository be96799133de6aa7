// SPDX-License-Identifier: GPL-3.0-or-later
// The processors this process may run on: the ones its affinity mask allows, fewer when a
// control group's CPU quota allows less time than they offer (Linux). A search started on
// more threads than that only makes its threads wait for one another.
#pragma once

#include <string>
#include <string_view>

namespace xq::processors {

// The processors the process may use now, at least 1.
int usable();

// The processors the process's affinity mask allows, at least 1 (every processor of the
// machine where the system has no such mask).
int inAffinityMask();

// The whole processors a CPU quota allows, rounded up, or 0 for no limit: `quota` and
// `period` are microseconds, a quota below 1 (cgroup v1 writes -1) meaning none.
int forQuota(long long quota, long long period);

// The same from the text of a cgroup v2 "cpu.max" file: "max 100000" (no limit) or
// "250000 100000" (two and a half processors: 3). 0 for no limit or text not so formed.
int fromCpuMax(std::string_view text);

// The processors the control groups of this process allow, the lowest limit set on its
// own group or any group above it (cgroup v2 "cpu.max", v1 "cpu.cfs_quota_us" over
// "cpu.cfs_period_us"), or 0 where none is set or there are no control groups. Every
// file is read below `root` ("" for the running system; tests give a folder that
// stands for it): proc/self/cgroup, proc/self/mountinfo and the groups' folders.
int cgroupLimit(const std::string& root = "");

}  // namespace xq::processors
