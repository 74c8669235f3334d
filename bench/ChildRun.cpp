#include "ChildRun.h"

#include <unistd.h>

#include <cstdio>

std::string ChildRun::firstLine(const std::string& arguments) {
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (length <= 0) {
        return std::string();
    }
    const std::string command = "'" + std::string(self, static_cast<std::size_t>(length)) + "' " + arguments;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return std::string();
    }
    std::string line;
    char buffer[256] = {};
    if (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) {
        line = buffer;
    }
    while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) {
    }
    return pclose(pipe) == 0 ? line : std::string();
}
