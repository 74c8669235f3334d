#include "draw/PngDecoder.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

namespace {

// Largest ancillary chunk libpng may allocate, in bytes (text, profiles).
constexpr png_alloc_size_t maxChunkBytes = 1024u * 1024u;
// Gamma assumed for a file without a gAMA or sRGB chunk.
constexpr double defaultFileGamma = 0.45455;
// Bytes of the PNG signature.
constexpr std::size_t signatureBytes = 8;

// The file's bytes and how far libpng has read them.
struct MemorySource {
    const unsigned char* data = nullptr;
    std::size_t size = 0;  // bytes
    std::size_t read = 0;  // bytes handed to libpng so far
};

[[noreturn]] void onPngError(png_structp png, png_const_charp) { std::longjmp(png_jmpbuf(png), 1); }

void onPngWarning(png_structp, png_const_charp) {}

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
    MemorySource* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    if (count > source->size - source->read) {
        png_error(png, "truncated");
    }
    std::memcpy(out, source->data + source->read, count);
    source->read += count;
}

std::uint32_t bigEndian32(const unsigned char* at) {
    return (std::uint32_t(at[0]) << 24) | (std::uint32_t(at[1]) << 16) | (std::uint32_t(at[2]) << 8) |
           std::uint32_t(at[3]);
}

// True when every chunk up to IEND (or the end of the bytes) lies wholly in
// the file. libpng allocates a text chunk's declared length before reading
// it, even past its chunk size limit, so a 20-byte chunk header can ask for
// two gigabytes; such a file is refused before libpng sees it.
bool chunksFitInFile(const std::vector<unsigned char>& bytes) {
    constexpr std::uint32_t maxChunkLength = 0x7fffffffu;  // the format's own limit, bytes
    std::size_t at = signatureBytes;
    while (at < bytes.size()) {
        if (bytes.size() - at < 12) {
            return false;  // a chunk header or CRC cut short
        }
        const std::uint32_t length = bigEndian32(bytes.data() + at);
        if (length > maxChunkLength || length > bytes.size() - at - 12) {
            return false;
        }
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) {
            return true;
        }
        at += 12 + std::size_t(length);
    }
    return true;
}

// Decodes into `picture`. libpng leaves by longjmp on any fault, so every
// object with a destructor (the pixels, the row pointers) lives in the
// caller's frame, not here.
bool decode(MemorySource& source, double gamma, PngTexels texels, PngPicture& picture, std::vector<png_bytep>& rows) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }

    // Optional libpng features, each under its own macro: a build without them
    // still refuses oversized pictures through the size check below.
#ifdef PNG_SET_USER_LIMITS_SUPPORTED
    png_set_user_limits(png, pngMaxSide, pngMaxSide);
    png_set_chunk_malloc_max(png, maxChunkBytes);
#endif
    png_set_read_fn(png, &source, readFromMemory);
#if defined(PNG_SET_OPTION_SUPPORTED) && defined(PNG_IGNORE_ADLER32)
    // The chunk CRCs already guard the data; zlib's own checksum only costs time.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(png, info);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    if (width == 0 || height == 0 || width > pngMaxSide || height > pngMaxSide) {
        png_error(png, "size");
    }

    const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    if (hasTransparency) {
        png_set_tRNS_to_alpha(png);
    }
    if (bitDepth == 16) {
        png_set_scale_16(png);
    }
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0) {
        png_set_gray_to_rgb(png);
    }
    if (texels == PngTexels::Rgba && (colorType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTransparency) {
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    }
    if (gamma > 0.0) {
        double fileGamma = 0.0;
        if (png_get_gAMA(png, info, &fileGamma) == 0 || fileGamma <= 0.0) {
            fileGamma = defaultFileGamma;
        }
        png_set_gamma(png, gamma, fileGamma);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const unsigned channels = png_get_channels(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    if ((channels != 3 && channels != 4) || rowBytes != std::size_t(width) * channels) {
        png_error(png, "layout");
    }
    bool allocated = true;
    try {
        picture.pixels.resize(rowBytes * height);
        rows.resize(height);
    } catch (const std::bad_alloc&) {
        allocated = false;
    }
    if (!allocated) {
        png_error(png, "memory");
    }
    for (png_uint_32 y = 0; y < height; ++y) {
        rows[y] = picture.pixels.data() + std::size_t(y) * rowBytes;
    }
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);

    picture.width = width;
    picture.height = height;
    picture.channels = channels;
    return true;
}

// How the new texels along one side draw on the old ones: new texel i is the
// sum of weight x old texel over taps[begin[i]] to taps[begin[i + 1]] - 1.
struct Taps {
    struct Tap {
        unsigned source = 0;  // old texel index
        float weight = 0.0f;  // share of the new texel it covers, 0..1
    };
    std::vector<Tap> taps;
    std::vector<unsigned> begin;  // newSide + 1 entries
};

// New texel i covers old texels i * from / to to (i + 1) * from / to. Counted
// in units of 1 / to of an old texel, every bound is a whole number, so the
// weights come out exact, and they add up to 1 for every new texel.
Taps tapsFor(unsigned from, unsigned to) {
    Taps result;
    result.begin.reserve(to + 1);
    for (unsigned i = 0; i < to; ++i) {
        result.begin.push_back(unsigned(result.taps.size()));
        const std::uint64_t start = std::uint64_t(i) * from;
        const std::uint64_t end = start + from;
        for (std::uint64_t k = start / to; k * to < end; ++k) {
            const std::uint64_t overlap = std::min(end, (k + 1) * to) - std::max(start, k * to);
            result.taps.push_back({unsigned(k), float(double(overlap) / double(from))});
        }
    }
    result.begin.push_back(unsigned(result.taps.size()));
    return result;
}

// The picture shrunk down, then across, one new row at a time: the old rows
// a new row covers are summed by their weights first, so the long pass runs
// straight along memory.
template <unsigned channels>
void shrinkTexels(const PngPicture& picture, const Taps& across, const Taps& down, unsigned char* result) {
    const std::size_t newWidth = across.begin.size() - 1;
    const std::size_t newHeight = down.begin.size() - 1;
    const std::size_t oldRowSamples = std::size_t(picture.width) * channels;
    std::vector<float> column(oldRowSamples);  // the old rows of one new row, summed
    for (std::size_t y = 0; y < newHeight; ++y) {
        std::fill(column.begin(), column.end(), 0.0f);
        for (unsigned t = down.begin[y]; t < down.begin[y + 1]; ++t) {
            const float weight = down.taps[t].weight;
            const unsigned char* row = picture.pixels.data() + down.taps[t].source * oldRowSamples;
            for (std::size_t i = 0; i < oldRowSamples; ++i) {
                column[i] += weight * float(row[i]);
            }
        }
        unsigned char* out = result + y * newWidth * channels;
        for (std::size_t x = 0; x < newWidth; ++x) {
            float sum[channels] = {};
            for (unsigned t = across.begin[x]; t < across.begin[x + 1]; ++t) {
                const float weight = across.taps[t].weight;
                const float* texel = column.data() + std::size_t(across.taps[t].source) * channels;
                for (unsigned c = 0; c < channels; ++c) {
                    sum[c] += weight * texel[c];
                }
            }
            for (unsigned c = 0; c < channels; ++c) {
                out[x * channels + c] = static_cast<unsigned char>(std::min(255.0f, sum[c] + 0.5f));
            }
        }
    }
}

// The next mipmap level: each texel the mean of a 2 x 2 block of the level
// above (an odd last row or column is left out, a side of 1 stays 1).
template <unsigned channels>
void halveTexels(const unsigned char* source, unsigned width, unsigned height, unsigned char* result) {
    const unsigned halfWidth = std::max(1u, width / 2);
    const unsigned halfHeight = std::max(1u, height / 2);
    const unsigned right = width > 1 ? channels : 0;  // step to the second column of a block
    for (unsigned y = 0; y < halfHeight; ++y) {
        const unsigned char* row0 = source + std::size_t(2 * y) * width * channels;
        const unsigned char* row1 = height > 1 ? row0 + std::size_t(width) * channels : row0;
        unsigned char* out = result + std::size_t(y) * halfWidth * channels;
        for (unsigned x = 0; x < halfWidth; ++x) {
            const unsigned char* a = row0 + 2 * x * channels;
            const unsigned char* b = row1 + 2 * x * channels;
            for (unsigned c = 0; c < channels; ++c) {
                const unsigned sum = a[c] + a[c + right] + b[c] + b[c + right];
                out[x * channels + c] = static_cast<unsigned char>((sum + 2) / 4);
            }
        }
    }
}

}  // namespace

void makeMipmapLevels(PngPicture& picture) {
    picture.levels.clear();
    const PngPicture* above = &picture;
    while (above->width > 1 || above->height > 1) {
        PngPicture level;
        level.width = std::max(1u, above->width / 2);
        level.height = std::max(1u, above->height / 2);
        level.channels = picture.channels;
        level.pixels.resize(std::size_t(level.width) * level.height * level.channels);
        if (level.channels == 4) {
            halveTexels<4>(above->pixels.data(), above->width, above->height, level.pixels.data());
        } else {
            halveTexels<3>(above->pixels.data(), above->width, above->height, level.pixels.data());
        }
        picture.levels.push_back(std::move(level));
        above = &picture.levels.back();
    }
}

void fittedSize(unsigned width, unsigned height, unsigned maxSide, unsigned& fittedWidth, unsigned& fittedHeight) {
    fittedWidth = width;
    fittedHeight = height;
    const unsigned longest = std::max(width, height);
    if (longest <= maxSide || maxSide == 0) {
        return;
    }
    const auto shrunk = [&](unsigned side) {
        return unsigned(std::max<std::uint64_t>(1, (std::uint64_t(side) * maxSide + longest / 2) / longest));
    };
    fittedWidth = shrunk(width);
    fittedHeight = shrunk(height);
}

void shrinkToFit(PngPicture& picture, unsigned maxSide, std::vector<unsigned char>& spare) {
    unsigned width = 0;
    unsigned height = 0;
    fittedSize(picture.width, picture.height, maxSide, width, height);
    shrinkTo(picture, width, height, spare);
}

void shrinkTo(PngPicture& picture, unsigned width, unsigned height, std::vector<unsigned char>& spare) {
    width = std::max(1u, std::min(width, picture.width));
    height = std::max(1u, std::min(height, picture.height));
    if (width == picture.width && height == picture.height) {
        return;
    }
    const Taps across = tapsFor(picture.width, width);
    const Taps down = tapsFor(picture.height, height);
    spare.resize(std::size_t(width) * height * picture.channels);
    if (picture.channels == 4) {
        shrinkTexels<4>(picture, across, down, spare.data());
    } else {
        shrinkTexels<3>(picture, across, down, spare.data());
    }
    picture.pixels.swap(spare);
    picture.width = width;
    picture.height = height;
}

bool decodePng(const std::vector<unsigned char>& bytes, double screenGamma, PngPicture& out, PngTexels texels) {
    MemorySource source;
    source.data = bytes.data();
    source.size = bytes.size();
    std::vector<png_bytep> rows;
    const bool decoded = bytes.size() >= signatureBytes && png_sig_cmp(bytes.data(), 0, signatureBytes) == 0 &&
                         chunksFitInFile(bytes) && decode(source, screenGamma, texels, out, rows);
    if (!decoded) {
        out.width = 0;
        out.height = 0;
        out.channels = 0;
        out.pixels.clear();
    }
    return decoded;
}

PngTexelBox visibleTexels(const PngPicture& picture) {
    PngTexelBox box;
    if (picture.channels != 4) {
        box.right = picture.width;
        box.bottom = picture.height;
        return box;
    }
    unsigned left = picture.width;
    unsigned top = picture.height;
    unsigned right = 0;
    unsigned bottom = 0;
    const unsigned char* texel = picture.pixels.data();
    for (unsigned y = 0; y < picture.height; ++y) {
        for (unsigned x = 0; x < picture.width; ++x, texel += 4) {
            if (texel[3] > 0) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
        }
    }
    if (right > left) {
        box = PngTexelBox{left, top, right, bottom};
    }
    return box;
}
