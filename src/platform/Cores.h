#pragma once

#include <string>
#include <string_view>

// The cores this process was given: the CPUs of its affinity mask, fewer when
// the CPU quota of its cgroup (v2) allows less time. At least 1. Read once:
// the answer takes a system call and two files, and is asked per file.
int UsableCores();

// The same, with the quota read from the cpu.max file at that path ("max" or
// "QUOTA PERIOD"; a file that is missing or unreadable sets no limit).
int UsableCores(const std::string& cpuMaxPath);

// The cpu.max file of the cgroup v2 named in the text of /proc/self/cgroup
// (its "0::PATH" line); empty when the process is in no v2 cgroup.
std::string CgroupCpuMaxPath(std::string_view procSelfCgroup);
