/*
 * Reports the process's resident memory from /proc/self/statm and the bytes malloc has handed out
 * and not freed.
 */
#include "ResidentMemory.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

long long residentBytes() {
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (file == nullptr) {
        return 0;
    }
    long long sizePages = 0;
    long long residentPages = 0;
    const int read = std::fscanf(file, "%lld %lld", &sizePages, &residentPages);
    std::fclose(file);
    // Resident pages are the second field; 0 when either field fails to read.
    return read == 2 ? residentPages * static_cast<long long>(sysconf(_SC_PAGESIZE)) : 0;
}

long long heapInUseBytes() {
    return static_cast<long long>(mallinfo2().uordblks);
}
