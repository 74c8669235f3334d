#pragma once

#include <string>

// What the kernel tells under /proc of this process and this machine, read
// in one place for the tests and the benchmark.
class ProcReader {
public:
    // The value on the first line of `path` that reads "key: value" (blanks
    // allowed before the colon), without its surrounding blanks; empty when
    // there is no such line.
    static std::string field(const char* path, const std::string& key);

    // A size line of /proc/self/status such as "VmHWM" or "VmRSS", KiB; -1
    // when unknown.
    static long long statusKiB(const std::string& key);

    // This program's own file, from /proc/self/exe; empty when unknown.
    static std::string ownExecutable();
};
