#pragma once

// This process's resident set, in bytes, from /proc/self/status; 0 when unreadable.
long long residentBytes();

// Bytes of the C heap in use right now (malloc's uordblks), the game's and
// the GL driver's together.
long long heapInUseBytes();
