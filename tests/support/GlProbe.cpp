/*
 * Reads back what OpenGL drew in the test window: single pixels and the whole back buffer, texture
 * levels, and feedback-mode output parsed into items. viewWorld sets both the projection and the
 * file-wide view that worldX and worldY use, so feedback coordinates come back in world units only
 * for the view last set through it. The other probes bind textures or call lists, then reset or
 * restore the texture binding.
 */
#include "tests/support/GlProbe.h"

#include "support/GlTestMain.h"
#include "tests/support/GlCensus.h"

#include <cstdlib>

namespace {

// Gives one world unit per window pixel until viewWorld replaces it.
struct WorldView {
    double left = 0.0;
    double right = glTestWidth;
    double bottom = 0.0;
    double top = glTestHeight;
} view;

// Maps a window x back to world units: with left -1 and right 1, a window x of half glTestWidth
// gives 0.
double worldX(double windowX) { return view.left + windowX / glTestWidth * (view.right - view.left); }

double worldY(double windowY) { return view.bottom + windowY / glTestHeight * (view.top - view.bottom); }

}  // namespace

void viewWorld(double left, double right, double bottom, double top) {
    view = WorldView{left, right, bottom, top};
    glViewport(0, 0, glTestWidth, glTestHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(left, right, bottom, top, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void clearTo(float red, float green, float blue) {
    glClearColor(red, green, blue, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

Rgba pixelAt(int x, int y) {
    unsigned char p[4] = {0, 0, 0, 0};
    // Waits for queued drawing to finish, then reads the back buffer, which holds the unswapped
    // frame, with rows packed unpadded.
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return Rgba{p[0], p[1], p[2], p[3]};
}

std::vector<unsigned char> windowPixels() {
    std::vector<unsigned char> pixels(std::size_t(glTestWidth) * glTestHeight * 4, 0);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, glTestWidth, glTestHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

bool near(const Rgba& got, const Rgba& want, int tolerance) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance;
}

Rgba TextureLevel::at(int x, int y) const {
    const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    return Rgba{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

TextureLevel readTexture(GLuint texture, int level) {
    TextureLevel result;
    GLint previous = 0;
    // The previous binding is saved and put back at the end, so a readback leaves the texture
    // binding as it was.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &result.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &result.height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_INTERNAL_FORMAT, &result.internalFormat);
    result.rgba.assign(std::size_t(result.width) * std::size_t(result.height) * 4, 0);
    // A level that does not exist reports width 0, so nothing is read and rgba stays empty.
    if (!result.rgba.empty()) {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, result.rgba.data());
    }
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    return result;
}

std::vector<FeedbackItem> captureFeedback(const std::function<void()>& draw) {
    std::vector<GLfloat> buffer(1 << 18, 0.0f);
    // GL_3D_COLOR_TEXTURE writes 11 floats a vertex: x, y, z, four colour and four texture values.
    // The parser keeps x, y, the colour and s, t.
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Returns how many floats were written; if the 262144-float buffer overflowed it is negative,
    // and no items are parsed.
    const GLint count = glRenderMode(GL_RENDER);

    std::vector<FeedbackItem> items;
    GLint i = 0;
    auto vertex = [&]() {
        FeedbackVertex v;
        v.x = worldX(buffer[std::size_t(i)]);
        v.y = worldY(buffer[std::size_t(i) + 1]);
        for (int c = 0; c < 4; ++c) {
            v.color[c] = buffer[std::size_t(i) + 3 + std::size_t(c)];
        }
        v.texture[0] = buffer[std::size_t(i) + 7];
        v.texture[1] = buffer[std::size_t(i) + 8];
        i += 11;
        return v;
    };
    while (i < count) {
        FeedbackItem item;
        item.token = GLenum(buffer[std::size_t(i++)]);
        int vertices = 0;
        switch (item.token) {
            case GL_PASS_THROUGH_TOKEN:
                item.marker = buffer[std::size_t(i++)];
                break;
            case GL_POLYGON_TOKEN:
                // A polygon token is followed by its vertex count, then by that many vertices.
                vertices = int(buffer[std::size_t(i++)]);
                break;
            case GL_LINE_TOKEN:
            case GL_LINE_RESET_TOKEN:
                vertices = 2;
                break;
            default:  // points, bitmaps and pixel rectangles carry one vertex
                vertices = 1;
                break;
        }
        for (int v = 0; v < vertices; ++v) {
            item.vertices.push_back(vertex());
        }
        items.push_back(item);
    }
    return items;
}

// Shoelace formula, wrapping the last vertex round to the first: the square (0,0), (1,0), (1,1),
// (0,1) sums 2, giving area 1.
double signedArea(const FeedbackItem& polygon) {
    double twice = 0.0;
    const std::size_t n = polygon.vertices.size();
    for (std::size_t k = 0; k < n; ++k) {
        const FeedbackVertex& a = polygon.vertices[k];
        const FeedbackVertex& b = polygon.vertices[(k + 1) % n];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2.0;
}

GLuint textureOf(int sprite) {
    // Binding 0 first means a list that binds no texture yields 0.
    glBindTexture(GL_TEXTURE_2D, 0);
    // The push and pop keep the caller's modelview matrix.
    glPushMatrix();
    {
        glScalef(0.0f, 0.0f, 1.0f);  // a square of no size: nothing shows
        glCallList(GLuint(sprite));
    }
    glPopMatrix();
    GLint texture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glBindTexture(GL_TEXTURE_2D, 0);
    return GLuint(texture);
}

// Each call takes a full census, counting both lists and textures.
int liveLists() { return GlCensus::take().lists; }

int liveTextures() { return GlCensus::take().textures; }

bool sampledFromLevels(GLuint texture) {
    GLint filter = 0;
    GLint width = 0;
    GLint levelWidth = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &levelWidth);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Any filter other than plain linear or nearest is a mipmap filter. A 16-wide base then needs
    // a level 1 of width 8, and a 1-wide base never counts.
    const bool mipmapFilter = filter != GL_LINEAR && filter != GL_NEAREST;
    return mipmapFilter && width > 1 && levelWidth == width / 2;
}
