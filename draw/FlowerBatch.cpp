/*
 * Gathers flowers into one interleaved vertex array and one index list, then draws them with one
 * glDrawElements per run of indices that share a texture. Each stem and organ appends its vertices
 * and calls useTexture before pushing its indices, so a new run starts at the current index count.
 * It then calls closeRun, so the run's count covers every piece since the run began. A piece on
 * the same texture as the last one extends its run; when all pieces share one binding, the batch
 * is one draw.
 */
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
    indices_.clear();
    runs_.clear();
}

void FlowerBatch::useTexture(unsigned texture) {
    if (runs_.empty() || runs_.back().texture != texture) {
        Run run;
        run.texture = texture;
        run.first = static_cast<int>(indices_.size());
        runs_.push_back(run);
    }
}

// Recomputed from the run's start, so an extended run's count simply grows.
void FlowerBatch::closeRun() { runs_.back().count = static_cast<int>(indices_.size()) - runs_.back().first; }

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
    stemScratch_.x.clear();
    stemScratch_.y.clear();
    stemScratch_.corners.clear();
    stem.appendStrip(stemScratch_);
    if (stemScratch_.corners.empty()) {
        return;
    }
    // The strip's indices count from its own first corner; base shifts them into this batch's
    // array.
    const auto base = static_cast<unsigned>(vertices_.size());
    for (std::size_t k = 0; k < stemScratch_.x.size(); ++k) {
        Vertex corner;
        corner.x = stemScratch_.x[k];
        corner.y = stemScratch_.y[k];
        corner.s = whiteS;
        corner.t = whiteT;
        for (int c = 0; c < 4; ++c) {
            corner.color[c] = stemGreen[c];
        }
        vertices_.push_back(corner);
    }
    useTexture(white);
    for (unsigned index : stemScratch_.corners) {
        indices_.push_back(base + index);
    }
    closeRun();
}

void FlowerBatch::addOrgan(const OrganLayout::Placement& p) {
    const OrganPicture* picture = organPicture(p.kind, p.shape);
    // A frame of no area (an organ of size 0) shows nothing either.
    if (picture == nullptr || !picture->shows() || p.acrossX * p.upY - p.acrossY * p.upX == 0.0) {
        return;
    }
    const auto base = static_cast<unsigned>(vertices_.size());
    for (int k = 0; k < 4; ++k) {
        float u = 0.0f;
        float v = 0.0f;
        Vertex corner;
        picture->shownCorner(k, u, v, corner.s, corner.t);
        // u runs along across and v along up, from the centre: u 0.5, v -0.5, across (2,0), up
        // (0,2) and centre (10,10) give (11, 9).
        corner.x = static_cast<float>(p.acrossX * double(u) + p.upX * double(v) + p.centreX);
        corner.y = static_cast<float>(p.acrossY * double(u) + p.upY * double(v) + p.centreY);
        corner.color[0] = p.color[0];
        corner.color[1] = p.color[1];
        corner.color[2] = p.color[2];
        corner.color[3] = 1.0f;
        vertices_.push_back(corner);
    }
    // Two triangles round the first corner, as a convex quad is filled.
    useTexture(picture->texture);
    for (unsigned k : {0u, 1u, 2u, 0u, 2u, 3u}) {
        indices_.push_back(base + k);
    }
    closeRun();
}

void FlowerBatch::draw() const {
    if (indices_.empty()) {
        return;
    }
    // Saving client state lets the enabled arrays and their pointers revert afterwards.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    {
        const GLsizei stride = sizeof(Vertex);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        // Each pointer starts at its own field in the first vertex and steps a whole Vertex at a
        // time.
        glVertexPointer(2, GL_FLOAT, stride, &vertices_[0].x);
        glTexCoordPointer(2, GL_FLOAT, stride, &vertices_[0].s);
        glColorPointer(4, GL_FLOAT, stride, &vertices_[0].color[0]);
        for (const Run& run : runs_) {
            glBindTexture(GL_TEXTURE_2D, run.texture);
            glDrawElements(GL_TRIANGLES, run.count, GL_UNSIGNED_INT, &indices_[std::size_t(run.first)]);
        }
    }
    glPopClientAttrib();
}
