#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A read position over bytes already in memory, with the read, seek and tell
// that the decoders' own input callbacks are made of. It never reads or seeks
// outside the bytes, and never owns them.
class ByteReader {
public:
    explicit ByteReader(const std::vector<unsigned char>& bytes) : bytes_(&bytes) {}

    // Copies up to `count` bytes into `out`, moving on by as many; returns how many (0 at the end).
    std::size_t read(void* out, std::size_t count);
    // Moves to `offset` from the start (SEEK_SET), here (SEEK_CUR) or the end
    // (SEEK_END); returns the new position, or -1 for a position outside the
    // bytes or an unknown `whence`, leaving the position as it was.
    std::int64_t seek(std::int64_t offset, int whence);
    std::int64_t tell() const { return static_cast<std::int64_t>(position_); }
    std::int64_t size() const { return static_cast<std::int64_t>(bytes_->size()); }

private:
    const std::vector<unsigned char>* bytes_;  // not owned; outlives the reader
    std::size_t position_ = 0;                 // bytes from the start
};
