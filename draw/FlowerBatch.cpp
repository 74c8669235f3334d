#include "draw/FlowerBatch.h"

#include "draw/OrganAtlas.h"
#include "garden/Flower.h"

#include <GL/gl.h>

#include <cstddef>

namespace {

constexpr float stemGreen[4] = {0.0f, 1.0f, 0.0f, 1.0f};

}  // namespace

void FlowerBatch::clear() {
    vertices_.clear();
    runs_.clear();
}

void FlowerBatch::addPolygon(unsigned texture, const Vertex* corners, int count) {
    if (count < 3) {
        return;
    }
    if (runs_.empty() || runs_.back().texture != texture) {
        Run run;
        run.texture = texture;
        run.first = static_cast<int>(vertices_.size());
        runs_.push_back(run);
    }
    // A fan round the first corner, as a convex polygon is filled.
    for (int k = 1; k + 1 < count; ++k) {
        vertices_.push_back(corners[0]);
        vertices_.push_back(corners[k]);
        vertices_.push_back(corners[k + 1]);
    }
    runs_.back().count = static_cast<int>(vertices_.size()) - runs_.back().first;
}

void FlowerBatch::add(const Flower& flower) {
    if (flower.stem.segmentCount() <= 0) {
        return;
    }
    addStem(flower.stem);
    organScratch_.clear();
    OrganLayout::append(flower, organScratch_);
    for (const OrganLayout::Placement& p : organScratch_) {
        addOrgan(p);
    }
}

void FlowerBatch::addStem(const Stem& stem) {
    // Opaque green on white texels (or on no texture before the organ
    // pictures exist), which is plain green either way.
    unsigned white = 0;
    float whiteS = 0.0f;
    float whiteT = 0.0f;
    organWhite(white, whiteS, whiteT);
    stemScratch_.clear();
    stem.appendStrip(stemScratch_);
    for (const StemQuad& quad : stemScratch_) {
        Vertex corners[4];
        for (int k = 0; k < 4; ++k) {
            corners[k].x = quad.x[k];
            corners[k].y = quad.y[k];
            corners[k].s = whiteS;
            corners[k].t = whiteT;
            for (int c = 0; c < 4; ++c) {
                corners[k].color[c] = stemGreen[c];
            }
        }
        addPolygon(white, corners, 4);
    }
}

void FlowerBatch::addOrgan(const OrganLayout::Placement& p) {
    const OrganPicture* picture = organPicture(p.kind, p.shape);
    if (picture == nullptr || !picture->shows()) {
        return;
    }
    Vertex corners[4];
    for (int k = 0; k < 4; ++k) {
        float u = 0.0f;
        float v = 0.0f;
        Vertex& corner = corners[k];
        picture->shownCorner(k, u, v, corner.s, corner.t);
        corner.x = static_cast<float>(p.acrossX * double(u) + p.upX * double(v) + p.centreX);
        corner.y = static_cast<float>(p.acrossY * double(u) + p.upY * double(v) + p.centreY);
        corner.color[0] = p.color[0];
        corner.color[1] = p.color[1];
        corner.color[2] = p.color[2];
        corner.color[3] = 1.0f;
    }
    addPolygon(picture->texture, corners, 4);
}

void FlowerBatch::draw() const {
    if (vertices_.empty()) {
        return;
    }
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        const GLsizei stride = sizeof(Vertex);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(2, GL_FLOAT, stride, &vertices_[0].x);
        glTexCoordPointer(2, GL_FLOAT, stride, &vertices_[0].s);
        glColorPointer(4, GL_FLOAT, stride, &vertices_[0].color[0]);
        for (const Run& run : runs_) {
            glBindTexture(GL_TEXTURE_2D, run.texture);
            glDrawArrays(GL_TRIANGLES, run.first, run.count);
        }
    glPopClientAttrib();
}
