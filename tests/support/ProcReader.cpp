/*
 * Reads named fields of /proc text files, and this process's executable path.
 */
#include "tests/support/ProcReader.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace {

const char* const blanks = " \t";

}  // namespace

std::string ProcReader::field(const char* path, const std::string& key) {
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (line.compare(0, key.size(), key) != 0) {
            continue;
        }
        // The key must be followed, after blanks, by a colon: key "Vm" does not match "VmRSS: 1234
        // kB", because 'R' follows it.
        const std::size_t colon = line.find_first_not_of(blanks, key.size());
        if (colon == std::string::npos || line[colon] != ':') {
            continue;
        }
        const std::size_t first = line.find_first_not_of(blanks, colon + 1);
        if (first == std::string::npos) {
            return std::string();
        }
        // Trailing blanks are trimmed as well as leading ones.
        return line.substr(first, line.find_last_not_of(blanks) + 1 - first);
    }
    return std::string();
}

long long ProcReader::statusKiB(const std::string& key) {
    const std::string value = field("/proc/self/status", key);  // "1234 kB"
    char* end = nullptr;
    const long long kib = std::strtoll(value.c_str(), &end, 10);
    // strtoll reads the leading number of "1234 kB", giving 1234. With no digits, `end` stays at
    // the start and the result is -1.
    return end == value.c_str() ? -1 : kib;
}

std::string ProcReader::ownExecutable() {
    char path[4096] = {};
    // readlink writes no terminator, so the returned length bounds the string. An error returns
    // -1, which gives an empty result.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}
