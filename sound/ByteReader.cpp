/*
 * Reads and seeks a position inside a borrowed byte vector. read clamps the count to what is left,
 * and seek checks the target before moving.
 */
#include "sound/ByteReader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

std::size_t ByteReader::read(void* out, std::size_t count) {
    // position_ stays within 0..size, so this never wraps.
    const std::size_t left = bytes_->size() - position_;
    const std::size_t taken = std::min(count, left);
    if (taken > 0) {
        std::memcpy(out, bytes_->data() + position_, taken);
        position_ += taken;
    }
    return taken;
}

std::int64_t ByteReader::seek(std::int64_t offset, int whence) {
    std::int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = tell();
    } else if (whence == SEEK_END) {
        base = size();
    } else if (whence != SEEK_SET) {
        return -1;
    }
    // Compared before adding, so a hostile offset can't overflow.
    if (offset < -base || offset > size() - base) {
        return -1;
    }
    position_ = static_cast<std::size_t>(base + offset);
    return tell();
}
