/*
 * Tests GlyphFont against FreeType itself and a live GL context. Pure size helpers are checked
 * first. Then it builds from the system DejaVu font and reads back the textures, display lists and
 * pen moves, comparing them with what FreeType renders for the same code and size. referenceGlyph
 * uses the game's settings (size times 64 at 96 dpi), so pixels can be compared exactly. Each test
 * rebinds texture 0 after calling a list, because the glyph lists leave their texture bound. The
 * failure tests write damaged font files into a scratch folder and compare the exact message build
 * throws, and the last test checks that rendering on another thread and then building matches a
 * one-step build.
 */
#include "text/GlyphFont.h"

#include "support/GlTestMain.h"

#include <GL/gl.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace {

// System path of the font every build here uses; the tests need it installed, and the failure
// tests copy and damage its bytes.
const char* const dejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Must match the text GlyphFont throws word for word, since the failure tests compare error
// messages exactly.
const char* const openFailed = "FT_New_Face failed (there is probably a problem with your font file)";
const char* const loadFailed = "FT_Load_Glyph failed";

// What FreeType itself renders for one code: the picture the texture and
// the quad must reproduce.
struct ReferenceGlyph {
    // left and top are the bitmap's offsets from the pen and the baseline, with top counting
    // upward, as FreeType gives them.
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    long advance = 0;                 // 26.6
    std::vector<unsigned char> gray;  // width * rows, top row first
};

// Renders one code as GlyphFont::render does: char size in 26.6 points (size times 64) at 96 dpi
// both ways, with the default load, so the two pictures can match byte for byte. The face and
// library are freed before returning.
ReferenceGlyph referenceGlyph(int size, unsigned long code) {
    ReferenceGlyph ref;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Init_FreeType(&library);
    FT_New_Face(library, dejaVu, 0, &face);
    FT_Set_Char_Size(face, size * 64, size * 64, 96, 96);
    FT_Load_Glyph(face, FT_Get_Char_Index(face, code), FT_LOAD_DEFAULT);
    FT_Glyph glyph = nullptr;
    FT_Get_Glyph(face->glyph, &glyph);
    FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1);
    const FT_BitmapGlyph bitmap = reinterpret_cast<FT_BitmapGlyph>(glyph);
    ref.left = bitmap->left;
    ref.top = bitmap->top;
    ref.width = static_cast<int>(bitmap->bitmap.width);
    ref.rows = static_cast<int>(bitmap->bitmap.rows);
    ref.advance = face->glyph->advance.x;
    // Copies only width bytes of each row while stepping by pitch, so any row padding is left out
    // and gray is tightly packed.
    for (int y = 0; y < ref.rows; ++y) {
        const unsigned char* row = bitmap->bitmap.buffer + y * bitmap->bitmap.pitch;
        ref.gray.insert(ref.gray.end(), row, row + ref.width);
    }
    FT_Done_Glyph(glyph);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return ref;
}

// Builds the shared instance in one step, render then build, and fails the test on any throw.
void buildDejaVu(int size) { ASSERT_NO_THROW(GlyphFont::instance()->build(GlyphFont::render(dejaVu, size))); }

TEST(GlyphFontSizes, TextureSideIsTheNextPowerOfTwoAtLeastOne) {
    // Each pair is pixels and the expected side: 0 and 1 both give 1, 3 gives 4, 42 gives 64 and
    // 65 gives 128, while exact powers stay as they are.
    const int cases[][2] = {{0, 1}, {1, 1}, {2, 2}, {3, 4}, {5, 8}, {8, 8}, {9, 16}, {42, 64}, {64, 64}, {65, 128}};
    for (const auto& c : cases) {
        EXPECT_EQ(GlyphFont::textureSide(c[0]), c[1]) << c[0] << " pixels";
    }
}

TEST(GlyphFontSizes, PenAdvanceRoundsDownToWholePixels) {
    // Advances are 26.6 fixed point, so the result is the value divided by 64 and rounded down:
    // 1000 gives 15 (from 15.6), 63 gives 0, and -1000 gives -16, not -15.
    const long cases[][2] = {{1000, 15}, {64, 1}, {63, 0}, {0, 0}, {-1, -1}, {-1000, -16}};
    for (const auto& c : cases) {
        EXPECT_EQ(GlyphFont::penAdvance(c[0]), c[1]) << c[0] << " in 26.6";
    }
}

TEST(GlyphFontBuild, MakesOneListAndOneTexturePerCodeAndLeavesTheGlStateAlone) {
    // Binding a texture beforehand lets the test see that build hands back the caller's binding
    // rather than leaving a glyph's texture bound.
    GLuint before = 0;
    glGenTextures(1, &before);
    glBindTexture(GL_TEXTURE_2D, before);
    buildDejaVu(46);
    const GlyphFont* font = GlyphFont::instance();

    EXPECT_EQ(font->height(), 46.0f);
    ASSERT_NE(font->textures(), nullptr);
    // Copied so the names can be sorted for the duplicate check without touching the font's own
    // array.
    std::vector<unsigned int> names(font->textures(), font->textures() + GlyphFont::glyphCount);
    for (int code = 0; code < GlyphFont::glyphCount; ++code) {
        EXPECT_TRUE(glIsList(font->listBase() + code)) << code;
        EXPECT_TRUE(glIsTexture(names[code])) << code;
    }
    std::sort(names.begin(), names.end());
    // After sorting, std::unique returns end only when no two codes share a texture name.
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end()) << "every code has a texture of its own";

    GLint bound = 0;
    GLint alignment = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(static_cast<GLuint>(bound), before);
    // 4 is GL's default unpack alignment, and a build must leave it at that.
    EXPECT_EQ(alignment, 4);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Drops the binding set above so that later tests start from texture 0.
    glBindTexture(GL_TEXTURE_2D, 0);
}

struct GlyphCase {
    int size;  // points
    char code;
};

// Lets gtest print a failing case as the character and its size rather than as raw bytes.
void PrintTo(const GlyphCase& c, std::ostream* out) { *out << "'" << c.code << "' at " << c.size; }

class GlyphPictures : public ::testing::TestWithParam<GlyphCase> {};

// The texture holds FreeType's coverage in both bytes of every texel, top
// row first, zero beyond the bitmap; its sides are the next powers of two.
TEST_P(GlyphPictures, TextureHoldsTheBitmapInAPowerOfTwoSquare) {
    const GlyphCase c = GetParam();
    buildDejaVu(c.size);
    // Going through unsigned char keeps a code above 127 from turning negative when it is widened.
    const ReferenceGlyph ref = referenceGlyph(c.size, static_cast<unsigned char>(c.code));
    const int w = GlyphFont::textureSide(ref.width);
    const int h = GlyphFont::textureSide(ref.rows);

    // Textures are indexed by code, so textures()[65] holds the picture of 'A'.
    glBindTexture(GL_TEXTURE_2D, GlyphFont::instance()->textures()[static_cast<unsigned char>(c.code)]);
    GLint width = 0;
    GLint height = 0;
    GLint internalFormat = 0;
    GLint magFilter = 0;
    GLint minFilter = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internalFormat);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    EXPECT_EQ(width, w);
    EXPECT_EQ(height, h);
    // The internal format asked for is GL_RGBA, even though the uploaded data are luminance-alpha
    // pairs.
    EXPECT_EQ(internalFormat, GL_RGBA);
    EXPECT_EQ(magFilter, GL_LINEAR);
    EXPECT_EQ(minFilter, GL_LINEAR);

    // Filled with 7 so that bytes the read fails to write show up as wrong instead of passing as
    // zero.
    std::vector<unsigned char> texels(static_cast<std::size_t>(w) * h * 4, 7);
    // Pack alignment 1 makes the rows come back tightly packed at w*4 bytes, matching the indexing
    // below, and popping the client attribute restores the old alignment.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    }
    glPopClientAttrib();
    glBindTexture(GL_TEXTURE_2D, 0);
    int wrong = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Inside the bitmap the expected level is FreeType's; the padding out to the
            // power-of-two sides must be 0.
            const unsigned char g = (x < ref.width && y < ref.rows) ? ref.gray[y * ref.width + x] : 0;
            const unsigned char* texel = &texels[(static_cast<std::size_t>(y) * w + x) * 4];
            // Luminance-alpha read back as RGBA puts the luminance in red, green and blue and the
            // alpha in alpha; both were the gray level, so all four must equal it.
            wrong += (texel[0] != g || texel[1] != g || texel[2] != g || texel[3] != g) ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0) << "of " << w * h << " texels";
}

// 'A' and the missing-glyph box (code 1) are pictures; a space is empty;
// '|' at 7 points is one pixel wide, so its texture rows are only two bytes.
INSTANTIATE_TEST_SUITE_P(Codes, GlyphPictures,
                         ::testing::Values(GlyphCase{46, 'A'}, GlyphCase{46, '\1'}, GlyphCase{46, ' '},
                                           GlyphCase{7, '|'}),
                         [](const ::testing::TestParamInfo<GlyphCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // code is written as its number; for example, '|' at 7 points becomes
                             // code124at7.
                             return "code" + std::to_string(static_cast<int>(info.param.code)) + "at" +
                                    std::to_string(info.param.size);
                         });

// One vertex of feedback in GL_3D_COLOR_TEXTURE: window position, colour, texture coordinate.
struct FeedbackVertex {
    // Eleven floats per vertex, the GL_3D_COLOR_TEXTURE layout; the memcpy below relies on this
    // order and on there being no padding between the floats.
    float x, y, z;
    float r, g, b, a;
    float s, t, p, q;
};

// Calls the list of `code` with the pen at window pixel (200, 200) and
// returns the vertices of the polygons it drew.
std::vector<FeedbackVertex> drawnVertices(unsigned char code) {
    // 4096 floats is room for far more than one quad; on overflow glRenderMode returns a negative
    // count and the loop below reads nothing.
    std::vector<GLfloat> buffer(4096, 0.0f);
    GLint used = 0;
    // The viewport and transform bits restore the caller's viewport and matrix mode, while the two
    // matrices are pushed and popped by hand.
    glPushAttrib(GL_VIEWPORT_BIT | GL_TRANSFORM_BIT);
    {
        glViewport(0, 0, glTestWidth, glTestHeight);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        {
            glLoadIdentity();
            // An orthographic projection the size of the window maps one unit to one pixel, so
            // feedback's window coordinates equal the world coordinates around the pen at (200,
            // 200).
            glOrtho(0.0, glTestWidth, 0.0, glTestHeight, -1.0, 1.0);
            glMatrixMode(GL_MODELVIEW);
            glPushMatrix();
            {
                glLoadIdentity();
                glTranslatef(200.0f, 200.0f, 0.0f);
                glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
                // In feedback mode nothing is drawn; each primitive that survives clipping is
                // written to the buffer instead.
                glRenderMode(GL_FEEDBACK);
                glCallList(GlyphFont::instance()->listBase() + code);
                // Switching back to GL_RENDER returns how many floats feedback wrote.
                used = glRenderMode(GL_RENDER);
            }
            glPopMatrix();
            glMatrixMode(GL_PROJECTION);
        }
        glPopMatrix();
    }
    glPopAttrib();
    // The list binds its glyph's texture and leaves it bound, so it is unbound here.
    glBindTexture(GL_TEXTURE_2D, 0);

    std::vector<FeedbackVertex> vertices;
    for (GLint at = 0; at < used;) {
        const GLint token = static_cast<GLint>(buffer[at++]);
        // A list of quads should yield only polygon tokens; any other token stops the parse, since
        // its data would be read with the wrong layout.
        if (token != GL_POLYGON_TOKEN) {
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
        const GLint count = static_cast<GLint>(buffer[at++]);
        // Each polygon token is followed by its vertex count and then that many 11-float vertices.
        for (GLint v = 0; v < count; ++v, at += 11) {
            FeedbackVertex vertex{};
            std::memcpy(&vertex, &buffer[at], sizeof vertex);
            vertices.push_back(vertex);
        }
    }
    return vertices;
}

// The quad covers the bitmap exactly, from the baseline offsets FreeType
// gives, with the bitmap's top row at the top and only the used part of the
// texture mapped onto it.
TEST(GlyphFontLists, TheQuadCoversTheBitmapWithItsTopRowUp) {
    buildDejaVu(46);
    const ReferenceGlyph ref = referenceGlyph(46, 'A');
    const std::vector<FeedbackVertex> vertices = drawnVertices('A');
    ASSERT_FALSE(vertices.empty());

    // Expected corners: x starts at the pen plus the bitmap's left offset, the top sits ref.top
    // above the baseline at 200, and the bottom sits rows below the top.
    const float left = 200.0f + ref.left;
    const float right = left + ref.width;
    const float bottom = 200.0f + ref.top - ref.rows;
    const float top = 200.0f + ref.top;
    // Only part of the texture is mapped; for example, a bitmap 30 wide in a 32-wide texture gives
    // tx = 30/32 = 0.9375.
    const float tx = static_cast<float>(ref.width) / GlyphFont::textureSide(ref.width);
    const float ty = static_cast<float>(ref.rows) / GlyphFont::textureSide(ref.rows);
    for (const FeedbackVertex& v : vertices) {
        // Each corner: x at the left or right edge, with s 0 or tx; y at the
        // top with t 0, or at the bottom with t ty.
        const bool atLeft = std::abs(v.x - left) < 0.01f;
        const bool atTop = std::abs(v.y - top) < 0.01f;
        EXPECT_TRUE(atLeft || std::abs(v.x - right) < 0.01f) << v.x;
        EXPECT_TRUE(atTop || std::abs(v.y - bottom) < 0.01f) << v.y;
        EXPECT_NEAR(v.s, atLeft ? 0.0f : tx, 1e-6f);
        EXPECT_NEAR(v.t, atTop ? 0.0f : ty, 1e-6f);
    }
    GLint bound = 0;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    {
        // Calling the list again outside feedback shows which texture it leaves bound, and the
        // modelview push undoes the pen move it makes.
        glCallList(GlyphFont::instance()->listBase() + 'A');
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    }
    glPopMatrix();
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(static_cast<GLuint>(bound), GlyphFont::instance()->textures()['A']) << "list 65 draws code 65";
}

TEST(GlyphFontLists, ASpaceDrawsNothingVisible) {
    buildDejaVu(46);
    float area = 0.0f;
    const std::vector<FeedbackVertex> vertices = drawnVertices(' ');
    // Vertices are taken in threes, and each triple's area is half the absolute cross product. A
    // space's bitmap is empty, so any triple it yields is degenerate, and with no vertices at all
    // the sum stays 0.
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
        const FeedbackVertex& a = vertices[i];
        const FeedbackVertex& b = vertices[i + 1];
        const FeedbackVertex& c = vertices[i + 2];
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0f;
    }
    EXPECT_EQ(area, 0.0f);
}

// Calling two lists in turn moves the pen by the sum of the two advances and
// leaves no other trace on the modelview matrix.
TEST(GlyphFontLists, ListsMoveThePenByTheirAdvancesOnly) {
    buildDejaVu(46);
    // The pairs cover a glyph followed by a narrow one, two spaces, and the missing-glyph box
    // (code 1) before a descender.
    const char pairs[][2] = {{'A', 'i'}, {' ', ' '}, {'W', '.'}, {'\1', 'g'}};
    for (const auto& pair : pairs) {
        // Each advance is rounded down to whole pixels before adding, because each list translates
        // by its own rounded advance.
        const long expected = (referenceGlyph(46, static_cast<unsigned char>(pair[0])).advance >> 6) +
                              (referenceGlyph(46, static_cast<unsigned char>(pair[1])).advance >> 6);
        GLfloat matrix[16] = {};
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        {
            glLoadIdentity();
            glCallList(GlyphFont::instance()->listBase() + static_cast<unsigned char>(pair[0]));
            glCallList(GlyphFont::instance()->listBase() + static_cast<unsigned char>(pair[1]));
            glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
        }
        glPopMatrix();
        glBindTexture(GL_TEXTURE_2D, 0);
        // Column-major, so element 12 is the x translation; the other elements must be the
        // identity, which shows the quad's own translations were popped.
        const GLfloat identityButX[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, static_cast<GLfloat>(expected), 0, 0, 1};
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(matrix[i], identityButX[i]) << "'" << pair[0] << pair[1] << "' element " << i;
        }
    }
}

// A scratch folder of font files for the failure cases.
class FontFolder {
public:
    // mkdtemp fills in the X's and creates the folder, changing the pattern in place, which is why
    // the pattern is a writable array.
    FontFolder() {
        char pattern[] = "/tmp/bloomcross-font-XXXXXX";
        root_ = mkdtemp(pattern);
    }
    // Removes the folder and everything written into it, ignoring errors so the destructor never
    // throws.
    ~FontFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    std::string path(const std::string& name) const { return root_ + "/" + name; }
    // Writes the bytes as given, including none at all, and returns the file's full path.
    std::string write(const std::string& name, const std::vector<unsigned char>& bytes) const {
        std::ofstream out(path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path(name);
    }

private:
    std::string root_;
};

std::vector<unsigned char> dejaVuBytes() {
    std::ifstream in(dejaVu, std::ios::binary);
    // Reads the whole file byte for byte; istreambuf_iterator keeps the whitespace bytes that >>
    // would skip.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// TrueType stores integers big-endian, so the first byte is the most significant.
std::uint32_t bigEndian32(const std::vector<unsigned char>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           b[at + 3];
}

// Where a table of a TrueType file lies: {offset, length}.
std::pair<std::size_t, std::size_t> tableOf(const std::vector<unsigned char>& font, const char* tag) {
    // The table count is the big-endian 16-bit value at bytes 4 and 5. The 16-byte directory
    // entries start at byte 12, each holding its tag, then a checksum, then the offset at +8 and
    // the length at +12.
    const std::size_t tables = (std::size_t{font[4]} << 8) | font[5];
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t entry = 12 + 16 * i;
        if (std::memcmp(&font[entry], tag, 4) == 0) {
            return {bigEndian32(font, entry + 8), bigEndian32(font, entry + 12)};
        }
    }
    // {0, 0} means the tag was not found.
    return {0, 0};
}

// Builds from path at size 46 and returns the runtime_error's text, or "no error" when build
// returns normally.
std::string buildError(const std::string& path) {
    try {
        GlyphFont::instance()->build(GlyphFont::render(path.c_str(), 46));
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "no error";
}

TEST(GlyphFontFailures, AFontThatCannotBeOpenedGivesTheOpenMessage) {
    FontFolder folder;
    std::vector<unsigned char> noise(5000);
    // A fixed seed makes the same 5000 bytes of noise on every run, so any failure repeats.
    unsigned seed = 99u;
    for (unsigned char& b : noise) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<unsigned char>(seed >> 16);
    }
    std::vector<unsigned char> cut = dejaVuBytes();
    // Keeps the file only up to 64 bytes into glyf, so most of glyf and any table stored after it
    // lie past the end.
    cut.resize(tableOf(cut, "glyf").first + 64);
    // A directory and a FIFO with font names: both exist, yet neither holds a font.
    std::filesystem::create_directory(folder.path("folder.ttf"));
    ASSERT_EQ(mkfifo(folder.path("pipe.ttf").c_str(), 0644), 0);

    const std::string paths[] = {
        folder.path("missing.ttf"),   folder.write("empty.ttf", {}), folder.write("noise.ttf", noise),
        folder.write("cut.ttf", cut), folder.path("folder.ttf"),
        folder.path("pipe.ttf"),  // must be refused, not waited on
    };
    for (const std::string& path : paths) {
        // Every path, whatever the cause, must give the same open message.
        EXPECT_EQ(buildError(path), openFailed) << path;
    }
}

// A damaged font can open and still fail on its glyphs.
TEST(GlyphFontFailures, AFontWhoseGlyphsCannotBeLoadedGivesTheLoadMessage) {
    FontFolder folder;
    std::vector<unsigned char> scrambled = dejaVuBytes();
    const auto glyf = tableOf(scrambled, "glyf");
    ASSERT_GT(glyf.second, 0u);
    // Overwrites the whole glyf table with 0x7F while leaving the table directory untouched.
    std::fill(scrambled.begin() + static_cast<long>(glyf.first),
              scrambled.begin() + static_cast<long>(glyf.first + glyf.second), 0x7F);
    std::vector<unsigned char> noGlyphs = dejaVuBytes();
    const auto maxp = tableOf(noGlyphs, "maxp");
    noGlyphs[maxp.first + 4] = 0;  // numGlyphs
    noGlyphs[maxp.first + 5] = 0;

    // With numGlyphs 0, render fails before loading any glyph, because it checks num_glyphs first.
    EXPECT_EQ(buildError(folder.write("scrambled.ttf", scrambled)), loadFailed);
    EXPECT_EQ(buildError(folder.write("no-glyphs.ttf", noGlyphs)), loadFailed);
    // After two failures, a good font still builds without error.
    EXPECT_EQ(buildError(dejaVu), "no error");
}

// What a build left: its error, and each code's texels and list.
struct BuiltFont {
    std::string error = "no error";
    std::vector<std::vector<unsigned char>> texels;  // per code, RGBA; empty without a texture
    std::vector<bool> lists;                         // per code
};

// Runs one build and keeps its message instead of letting it throw. It then records, for each
// code, whether its list exists and what its texture's texels are, so that two builds can be
// compared whole.
BuiltFont builtFont(const std::function<void()>& build) {
    BuiltFont built;
    try {
        build();
    } catch (const std::runtime_error& error) {
        built.error = error.what();
    }
    const GlyphFont* font = GlyphFont::instance();
    for (int code = 0; code < GlyphFont::glyphCount; ++code) {
        // A list base of 0 is taken to mean no lists were made, so glIsList is not asked about
        // names 0 to 255.
        built.lists.push_back(font->listBase() != 0 && glIsList(font->listBase() + code));
        std::vector<unsigned char> texels;
        const GLuint texture = font->textures()[code];
        // Entries of textures() left at 0 name no texture, so they record empty texels.
        if (glIsTexture(texture)) {
            GLint width = 0;
            GLint height = 0;
            glBindTexture(GL_TEXTURE_2D, texture);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
            texels.resize(std::size_t(width) * std::size_t(height) * 4);
            // Read at the default pack alignment of 4; RGBA rows of unsigned bytes are always a
            // multiple of four bytes, so the size above is exact.
            glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        built.texels.push_back(texels);
    }
    return built;
}

// Rendering on a thread without a GL context, as start-up does, and building
// afterwards makes the font, or fails, exactly as rendering on this thread.
TEST(GlyphFontTwoSteps, RenderedOnAnotherThreadTheFontIsBuiltAsOnThisOne) {
    FontFolder folder;
    std::vector<unsigned char> scrambled = dejaVuBytes();
    const auto glyf = tableOf(scrambled, "glyf");
    std::fill(scrambled.begin() + static_cast<long>(glyf.first),
              scrambled.begin() + static_cast<long>(glyf.first + glyf.second), 0x7F);
    const std::string fonts[] = {dejaVu, folder.path("missing.ttf"), folder.write("scrambled.ttf", scrambled)};
    for (const std::string& path : fonts) {
        // Reference case: render and build in one step on this thread.
        const BuiltFont once = builtFont([&] { GlyphFont::instance()->build(GlyphFont::render(path.c_str(), 30)); });
        GlyphFont::Rendering rendering;
        // Only rendering runs on the worker; build, which makes GL objects, stays on this thread,
        // where the context is.
        std::thread worker([&] { rendering = GlyphFont::render(path.c_str(), 30); });
        // Joining before the build makes the worker's write to rendering complete and visible
        // here.
        worker.join();
        const BuiltFont twice = builtFont([&] { GlyphFont::instance()->build(rendering); });
        EXPECT_EQ(twice.error, once.error) << path;
        EXPECT_EQ(twice.lists, once.lists) << path;
        // The vectors of texels are compared with ==, so a mismatch reports only true or false
        // rather than printing every byte.
        EXPECT_TRUE(twice.texels == once.texels) << path;
        // build sets the height before it can throw, so the height is 30 after failed builds too.
        EXPECT_EQ(GlyphFont::instance()->height(), 30.0f);
    }
}

}  // namespace
