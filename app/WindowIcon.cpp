/*
 * Turns a decoded picture into _NET_WM_ICON data. The box of visible texels is found first. For
 * each requested side, that box is scaled to fit 15/16 of a square and centred in it. Each icon
 * pixel is the alpha-weighted average of the texels whose centres it covers, and pixels outside
 * the scaled box stay 0, fully transparent.
 */
#include "app/WindowIcon.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// The part of the picture with visible texels, in texels.
struct Box {
    unsigned left = 0;
    unsigned top = 0;
    unsigned width = 0;  // 0 when nothing is visible
    unsigned height = 0;
};

// A picture without an alpha channel counts as opaque everywhere.
unsigned alphaAt(const PngPicture& picture, unsigned x, unsigned y) {
    if (picture.channels != 4) {
        return 255;
    }
    return picture.pixels[(static_cast<std::size_t>(y) * picture.width + x) * 4 + 3];
}

Box visibleBox(const PngPicture& picture) {
    const PngTexelBox visible = visibleTexels(picture);
    Box box;
    // An empty box from visibleTexels (right not past left) leaves width 0, which the caller takes
    // to mean nothing is visible.
    if (visible.right > visible.left) {
        box = Box{visible.left, visible.top, visible.right - visible.left, visible.bottom - visible.top};
    }
    return box;
}

// The texels whose centres fall in [from, to), at least the one nearest its middle.
void texelSpan(double from, double to, unsigned limit, unsigned& first, unsigned& end) {
    // Texel i has its centre at i + 0.5, so the first centre at or after `from` is ceil(from -
    // 0.5): from 2.3 gives 2 (centre 2.5), and to 4.7 gives end 5, so texels 2 to 4.
    first = static_cast<unsigned>(std::max(0.0, std::ceil(from - 0.5)));
    end = static_cast<unsigned>(std::max(0.0, std::ceil(to - 0.5)));
    end = std::min(end, limit);
    // A span narrower than the texel spacing may hold no centre, e.g. 2.6 to 3.4 gives 3 and 3;
    // the texel under its middle, 3, is taken instead, kept below `limit`.
    if (first >= end) {
        first = std::min(static_cast<unsigned>((from + to) / 2.0), limit - 1);
        end = first + 1;
    }
}

// One icon pixel: the average of the texels it covers, weighted by their alpha.
unsigned long averagePixel(const PngPicture& picture, unsigned x0, unsigned x1, unsigned y0, unsigned y1) {
    double alpha = 0.0;  // sum of alphas, 0..255 each
    double red = 0.0;    // sums of colour times alpha
    double green = 0.0;
    double blue = 0.0;
    for (unsigned y = y0; y < y1; ++y) {
        for (unsigned x = x0; x < x1; ++x) {
            const unsigned char* texel =
                &picture.pixels[(static_cast<std::size_t>(y) * picture.width + x) * picture.channels];
            const double a = static_cast<double>(alphaAt(picture, x, y));
            alpha += a;
            red += texel[0] * a;
            green += texel[1] * a;
            blue += texel[2] * a;
        }
    }
    // When every covered texel is clear the pixel is 0, and the divisions below are skipped.
    if (alpha <= 0.0) {
        return 0;
    }
    // Alpha is averaged over every covered texel, clear ones included, while colour is divided by
    // the alpha sum, so clear texels don't darken the edge colour.
    const double count = static_cast<double>((x1 - x0) * (y1 - y0));
    const auto level = [](double value) {
        return static_cast<unsigned long>(std::lround(std::clamp(value, 0.0, 255.0)));
    };
    return (level(alpha / count) << 24) | (level(red / alpha) << 16) | (level(green / alpha) << 8) |
           level(blue / alpha);
}

}  // namespace

const std::vector<int>& WindowIcon::sides() {
    static const std::vector<int> all = {16, 32, 48, 64, 128};
    return all;
}

std::vector<unsigned long> WindowIcon::netWmIconValues(const PngPicture& picture, const std::vector<int>& sides) {
    std::vector<unsigned long> out;
    const bool wellFormed =
        (picture.channels == 3 || picture.channels == 4) &&
        picture.pixels.size() == static_cast<std::size_t>(picture.width) * picture.height * picture.channels;
    const Box box = wellFormed ? visibleBox(picture) : Box{};
    // Malformed pixel data or no visible texel gives no icon at all.
    if (box.width == 0) {
        return out;
    }
    for (const int side : sides) {
        // Non-positive sides are skipped.
        if (side <= 0) {
            continue;
        }
        // The flower fills 15/16 of the square, its shape kept.
        const int inner = std::max(1, side * 15 / 16);
        // For a 100 x 50 box and side 32: inner is 30, scale 0.3, and the icon is 30 x 15 at
        // offset (1, 8).
        const double longest = static_cast<double>(std::max(box.width, box.height));  // texels
        const double scale = static_cast<double>(inner) / longest;                    // pixels per texel
        // Clamped so rounding never gives 0 or spills past inner.
        const int width = std::clamp(static_cast<int>(std::lround(box.width * scale)), 1, inner);
        const int height = std::clamp(static_cast<int>(std::lround(box.height * scale)), 1, inner);
        const int offsetX = (side - width) / 2;
        const int offsetY = (side - height) / 2;
        const std::size_t start = out.size();
        out.push_back(static_cast<unsigned long>(side));
        out.push_back(static_cast<unsigned long>(side));
        // Zero-filled, so the margin around the scaled box stays transparent.
        out.resize(start + 2 + static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0ul);
        // In the example each icon pixel spans 100 / 30, about 3.33 texels.
        const double stepX = static_cast<double>(box.width) / width;  // texels per icon pixel
        const double stepY = static_cast<double>(box.height) / height;
        for (int y = 0; y < height; ++y) {
            unsigned y0 = 0;
            unsigned y1 = 0;
            texelSpan(box.top + y * stepY, box.top + (y + 1) * stepY, box.top + box.height, y0, y1);
            for (int x = 0; x < width; ++x) {
                unsigned x0 = 0;
                unsigned x1 = 0;
                texelSpan(box.left + x * stepX, box.left + (x + 1) * stepX, box.left + box.width, x0, x1);
                out[start + 2 + static_cast<std::size_t>(offsetY + y) * side + (offsetX + x)] =
                    averagePixel(picture, x0, x1, y0, y1);
            }
        }
    }
    // Icons follow one another in the order of `sides`.
    return out;
}
