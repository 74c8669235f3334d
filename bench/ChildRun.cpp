/*
 * Runs this program's own executable through a shell pipe with the given arguments and keeps only
 * the first line it prints, returned only when the child exits with status 0.
 */
#include "ChildRun.h"

#include "tests/support/ProcReader.h"

#include <cstdio>

std::string ChildRun::firstLine(const std::string& arguments) {
    const std::string self = ProcReader::ownExecutable();
    if (self.empty()) {
        return std::string();
    }
    const std::string command = "'" + self + "' " + arguments;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return std::string();
    }
    std::string line;
    char buffer[256] = {};
    if (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) {
        line = buffer;
    }
    // Reads out the rest so the child never stalls on a full pipe while pclose waits for it.
    while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) {
    }
    return pclose(pipe) == 0 ? line : std::string();
}
