/*
 * Reports memory use in bytes: VmRSS in KiB times 1024, and malloc's in-use heap.
 */
#include "tests/support/ResidentMemory.h"

#include "tests/support/ProcReader.h"

#include <malloc.h>

long long residentBytes() {
    const long long kib = ProcReader::statusKiB("VmRSS");
    return kib > 0 ? kib * 1024 : 0;
}

long long heapInUseBytes() { return static_cast<long long>(mallinfo2().uordblks); }
