/*
 * Works out how many cores the process may use as the smaller of two limits: the CPUs it may be
 * scheduled on and the CPU time its cgroup quota buys. The path of the quota file comes from the
 * process's own cgroup text. A step that finds nothing yields an empty string or no value, which
 * leaves the affinity count as the answer.
 */
#include "platform/Cores.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

namespace {

std::string FileText(const std::string& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

int AffinityCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    // More CPUs than a cpu_set_t holds: the count the system gives is the best left.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

std::optional<long long> Number(std::string_view text) {
    long long n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text must be one positive number, so trailing characters, zero and values too
    // large for long long give no value; a period of zero would otherwise reach the division in
    // QuotaCores.
    if (error != std::errc() || end != text.data() + text.size() || n <= 0) return std::nullopt;
    return n;
}

// "QUOTA PERIOD": the cores that much time a period buys, rounded up.
std::optional<int> QuotaCores(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.remove_suffix(1);
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const auto quota = Number(text.substr(0, space));
    const auto period = Number(text.substr(space + 1));
    if (!quota || !period) return std::nullopt; // "max", or nothing to go by
    // "150000 100000" gives 249999 / 100000 = 2 cores.
    const long long cores = (*quota + *period - 1) / *period;
    return static_cast<int>(std::min<long long>(cores, 1 << 20));
}

} // namespace

int UsableCores(const std::string& cpuMaxPath) {
    const int cores = AffinityCores();
    if (cpuMaxPath.empty()) return cores;
    const std::optional<int> quota = QuotaCores(FileText(cpuMaxPath));
    return quota ? std::max(1, std::min(cores, *quota)) : cores;
}

std::string CgroupCpuMaxPath(std::string_view procSelfCgroup) {
    while (!procSelfCgroup.empty()) {
        const std::size_t end = std::min(procSelfCgroup.find('\n'), procSelfCgroup.size());
        const std::string_view line = procSelfCgroup.substr(0, end);
        // A last line without a newline ends at size(), and removing more characters than remain
        // would be undefined.
        procSelfCgroup.remove_prefix(std::min(end + 1, procSelfCgroup.size()));
        if (!line.starts_with("0::/")) continue;
        // The slash at index 3 is kept: "0::/a" becomes /sys/fs/cgroup/a/cpu.max, and the root
        // "0::/" becomes /sys/fs/cgroup/cpu.max.
        std::string path = "/sys/fs/cgroup" + std::string(line.substr(3));
        if (!path.ends_with('/')) path += '/';
        return path + "cpu.max";
    }
    return std::string();
}

int UsableCores() {
    static const int cores = UsableCores(CgroupCpuMaxPath(FileText("/proc/self/cgroup")));
    return cores;
}
