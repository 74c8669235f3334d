/*
 * Builds unusual asset files in memory for robustness tests: PNGs whose headers claim large sizes,
 * and a lookup of a table in a TrueType font's directory. A PNG's claimed size is backed either by
 * a real zlib stream of zeros or by one tiny IDAT. Every PNG begins with pngStart's signature and
 * IHDR, and appendPngChunk frames each chunk with its big-endian length and a CRC-32.
 */
#include "BadFiles.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace {

using Bytes = std::vector<unsigned char>;

// Writes the value big-endian, most significant byte first, which is how PNG fields are stored.
void putU32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<unsigned char>(value >> shift));
    }
}

Bytes pngStart(std::uint32_t width, std::uint32_t height) {
    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    putU32(header, width);
    putU32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    appendPngChunk(file, "IHDR", header);
    return file;
}

// Raw deflate of `count` zero bytes, ending in a full flush so that the
// output of one call can follow itself any number of times.
Bytes deflateZeros(std::size_t count) {
    z_stream z{};
    // Window bits of -15 produce raw deflate with no zlib header or checksum. That lets the pieces
    // be joined, with zeroPng adding the header and Adler-32 itself.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    Bytes zeros(count, 0);
    Bytes out(deflateBound(&z, static_cast<uLong>(count)) + 64);
    z.next_in = zeros.data();
    z.avail_in = static_cast<uInt>(count);
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FULL_FLUSH);
    // Trims the buffer to the bytes actually written: its size minus what avail_out left unused.
    out.resize(out.size() - z.avail_out);
    deflateEnd(&z);
    return out;
}

std::uint32_t getU32(const Bytes& b, std::size_t at) {
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) |
           std::uint32_t(b[at + 3]);
}

}  // namespace

Bytes zeroPng(std::uint32_t width, std::uint32_t height) {
    // Each row holds one filter byte plus 4 bytes per RGBA texel. For 4096 × 4096 that is (1 +
    // 16384) × 4096 = 67,112,960 bytes.
    const unsigned long long total = (1ull + 4ull * width) * height;  // inflated bytes
    const std::size_t block = 1u << 20;
    const Bytes piece = deflateZeros(block);
    // This is a zlib header for a 32 KB window and maximum compression, placed before the raw
    // deflate data.
    Bytes stream = {0x78, 0xda};
    unsigned long long left = total;
    // Whole 1 MiB pieces are repeated here. A 1 × 1 picture (5 bytes) skips this loop and is
    // written entirely as remainder.
    while (left >= block) {
        stream.insert(stream.end(), piece.begin(), piece.end());
        left -= block;
    }
    // The rest, then the final empty block and the Adler-32 of all zeros.
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    Bytes zeros(static_cast<std::size_t>(left), 0);
    Bytes out(deflateBound(&z, static_cast<uLong>(left)) + 64);
    z.next_in = zeros.data();
    z.avail_in = static_cast<uInt>(left);
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    // Z_FINISH closes the stream with a final block, so nothing deflated may follow it.
    deflate(&z, Z_FINISH);
    out.resize(out.size() - z.avail_out);
    deflateEnd(&z);
    stream.insert(stream.end(), out.begin(), out.end());
    // Adler-32 of n zero bytes: A stays 1, B grows by 1 per byte.
    putU32(stream, static_cast<std::uint32_t>(((total % 65521ull) << 16) | 1u));

    Bytes file = pngStart(width, height);
    const std::size_t chunk = 1u << 20;  // bytes of zlib data per IDAT
    // The zlib stream is split across consecutive IDAT chunks, whose data a decoder joins back
    // into one stream.
    for (std::size_t at = 0; at < stream.size(); at += chunk) {
        const std::size_t end = std::min(stream.size(), at + chunk);
        appendPngChunk(file, "IDAT", Bytes(stream.begin() + at, stream.begin() + end));
    }
    appendPngChunk(file, "IEND", {});
    return file;
}

Bytes claimPng(std::uint32_t width, std::uint32_t height) {
    Bytes file = pngStart(width, height);
    // There is one IDAT of nine bytes, so the only large thing in the file is the size that IHDR
    // claims.
    appendPngChunk(file, "IDAT", {0x78, 0x9c, 0x63, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01});
    appendPngChunk(file, "IEND", {});
    return file;
}

void appendPngChunk(Bytes& file, const char* type, const Bytes& data) {
    putU32(file, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data.begin(), data.end());
    // The CRC covers the chunk type and data but not the length field, so it starts at typeAt.
    const uLong crc = crc32(0L, file.data() + typeAt, static_cast<uInt>(4 + data.size()));
    putU32(file, static_cast<std::uint32_t>(crc));
}

bool findFontTable(const Bytes& font, const char* tag, std::size_t& offset, std::size_t& length) {
    if (font.size() < 12) {
        return false;
    }
    // The table count is the big-endian 16-bit field at byte 4, and the directory of 16-byte
    // entries begins at byte 12.
    const std::size_t tables = (std::size_t(font[4]) << 8) | font[5];
    // The loop also stops at the first entry that would run past the end of the file. A count
    // larger than the directory therefore returns false instead of reading out of range.
    for (std::size_t i = 0; i < tables && 12 + 16 * i + 16 <= font.size(); ++i) {
        const std::size_t entry = 12 + 16 * i;
        if (std::memcmp(font.data() + entry, tag, 4) == 0) {
            offset = getU32(font, entry + 8);
            length = getU32(font, entry + 12);
            // A found table must lie wholly inside the file. Offset and length are written even
            // when it does not and false is returned.
            return offset + length <= font.size();
        }
    }
    return false;
}
