// SPDX-License-Identifier: GPL-3.0-or-later
// The processors this process may run on, from the system's affinity mask and, on Linux,
// the CPU quota of its control groups, read from /proc and /sys/fs/cgroup.
#include "search/processors.h"

#include <cerrno>
#include <fstream>
#include <sstream>
#include <vector>

#include "search/threads.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#elif defined(__linux__)
#include <sched.h>
#else
#include <thread>
#endif

namespace xq::processors {

namespace {

// The whole text of a file, or "" when it cannot be read.
std::string readText(const std::string& path) {
    std::ifstream file(path);
    if (!file) return {};
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

bool contains(const std::vector<std::string_view>& words, std::string_view word) {
    for (const std::string_view w : words)
        if (w == word) return true;
    return false;
}

// A whole number of decimal digits, possibly signed; false for anything else.
bool parseNumber(std::string_view text, long long& value) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 18) return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    return true;
}

// The lower of two limits, 0 meaning none.
int lowerLimit(int a, int b) {
    if (a == 0) return b;
    if (b == 0) return a;
    return a < b ? a : b;
}

// One control group hierarchy of the process: where it is mounted and the group's folder.
struct Group {
    bool unified = false;  // cgroup v2
    std::string mountPoint;
    std::string path;  // the process's group, below the mount point
};

// The process's CPU control groups, from the text of /proc/self/cgroup ("id:controllers:
// path" lines; v2's is "0::path") and /proc/self/mountinfo (the mount root, the mount
// point, and after " - " the file system type and its options, "cpu" among them for the
// v1 hierarchy that has the CPU controller).
std::vector<Group> cpuGroups(std::string_view cgroups, std::string_view mounts) {
    std::vector<Group> groups;
    for (const std::string_view mount : split(mounts, '\n')) {
        const std::size_t dash = mount.find(" - ");
        if (dash == std::string_view::npos) continue;
        const std::vector<std::string_view> fields = split(mount.substr(0, dash), ' ');
        const std::vector<std::string_view> after = split(mount.substr(dash + 3), ' ');
        if (fields.size() < 5 || after.size() < 3) continue;
        const bool unified = after[0] == "cgroup2";
        if (!unified && !(after[0] == "cgroup" && contains(split(after[2], ','), "cpu"))) continue;
        const std::string_view mountRoot = fields[3];
        for (const std::string_view line : split(cgroups, '\n')) {
            const std::vector<std::string_view> parts = split(line, ':');
            if (parts.size() < 3) continue;
            const bool match = unified ? parts[0] == "0" && parts[1].empty()
                                       : contains(split(parts[1], ','), "cpu");
            if (!match) continue;
            // The group's path is the whole of the line after the second colon.
            std::string_view path = line.substr(parts[0].size() + parts[1].size() + 2);
            // Inside a container the mount's root is the container's group; a path not
            // below it (no namespace of its own) leaves the mount point itself.
            if (mountRoot != "/") {
                if (path.substr(0, mountRoot.size()) == mountRoot)
                    path.remove_prefix(mountRoot.size());
                else
                    path = {};
            }
            while (!path.empty() && path.back() == '/') path.remove_suffix(1);
            groups.push_back(Group{unified, std::string(fields[4]), std::string(path)});
        }
    }
    return groups;
}

// The limit set on one group's own folder, 0 for none.
int folderLimit(const std::string& folder, bool unified) {
    if (unified) return fromCpuMax(readText(folder + "/cpu.max"));
    long long quota = 0;
    long long period = 0;
    if (!parseNumber(readText(folder + "/cpu.cfs_quota_us"), quota) ||
        !parseNumber(readText(folder + "/cpu.cfs_period_us"), period))
        return 0;
    return forQuota(quota, period);
}

}  // namespace

int forQuota(long long quota, long long period) {
    if (quota < 1 || period < 1) return 0;
    const long long whole = (quota + period - 1) / period;
    return whole > 1 << 20 ? 1 << 20 : static_cast<int>(whole);
}

int fromCpuMax(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos) return 0;
    long long quota = 0;
    long long period = 0;
    if (!parseNumber(text.substr(0, space), quota) || !parseNumber(text.substr(space + 1), period))
        return 0;  // "max" among them
    return forQuota(quota, period);
}

int cgroupLimit(const std::string& root) {
    const std::string cgroups = readText(root + "/proc/self/cgroup");
    const std::string mounts = readText(root + "/proc/self/mountinfo");
    int limit = 0;
    for (const Group& group : cpuGroups(cgroups, mounts)) {
        // A limit on any group above the process's holds for it too.
        std::string path = group.path;
        for (;;) {
            limit = lowerLimit(limit, folderLimit(root + group.mountPoint + path, group.unified));
            if (path.empty()) break;
            path.erase(path.rfind('/'));
        }
    }
    return limit;
}

#if defined(_WIN32)

int inAffinityMask() {
    // Within the processor group the process runs in: a process is given one group unless
    // it asks for more, which the engine does not.
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system) || process == 0) {
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        return info.dwNumberOfProcessors > 0 ? static_cast<int>(info.dwNumberOfProcessors) : 1;
    }
    int count = 0;
    for (; process != 0; process &= process - 1) ++count;
    return count;
}

int usable() {
    return inAffinityMask();
}

#elif defined(__linux__)

int inAffinityMask() {
    // Masks for up to 1024 processors, then larger ones while the system asks for them.
    for (int size = 1024; size <= 1 << 16; size *= 2) {
        cpu_set_t* set = CPU_ALLOC(size);
        if (set == nullptr) return 1;
        const std::size_t bytes = CPU_ALLOC_SIZE(size);
        const bool read = sched_getaffinity(0, bytes, set) == 0;
        const int count = read ? CPU_COUNT_S(bytes, set) : 0;
        CPU_FREE(set);
        if (read) return count > 0 ? count : 1;
        if (errno != EINVAL) return 1;
    }
    return 1;
}

int usable() {
    return lowerLimit(inAffinityMask(), cgroupLimit());
}

#else

int inAffinityMask() {
#if defined(XQ_NO_THREADS)
    // A build without threads searches on the calling thread alone.
    return 1;
#endif
    const unsigned count = std::thread::hardware_concurrency();
    return count > 0 ? static_cast<int>(count) : 1;
}

int usable() {
    return inAffinityMask();
}

#endif

}  // namespace xq::processors
