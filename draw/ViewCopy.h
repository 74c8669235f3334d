#pragma once

struct FramebufferCalls;

// The window's pixels, copied once a view that does not change has been drawn
// (a full-view picture, with the goal icon in play), and put back in later
// frames instead of drawing and filtering the picture again. The copy is at
// the window's own pixels, so showing it is a plain copy: a framebuffer blit
// where the driver offers one, else a window-sized square textured with the
// nearest texel, with no blending. A new window size or another view needs a
// new copy (see holds).
class ViewCopy {
public:
    // Shown with `calls` (nullptr: with the textured square).
    explicit ViewCopy(const FramebufferCalls* calls);
    ~ViewCopy();
    ViewCopy(const ViewCopy&) = delete;
    ViewCopy& operator=(const ViewCopy&) = delete;

    // Whether the copy holds view `view` (the caller's number for what it
    // drew) at width x height pixels.
    bool holds(int view, int width, int height) const;
    // Copies the lower-left width x height pixels of the buffer being drawn
    // as view `view`. Holds nothing when the window is larger than the
    // driver's largest texture. Needs a current context.
    void take(int view, int width, int height);
    // Replaces every pixel it holds in the buffer being drawn; what the copy
    // was taken from comes back exactly. Changes no state it does not put back.
    void show() const;
    // Frees what the copy holds; holds nothing after.
    void release();

private:
    // (Re)makes the texture (and framebuffer) for width x height pixels.
    bool allocate(int width, int height);

    const FramebufferCalls* calls_;  // nullptr: shown as a textured square
    unsigned texture_ = 0;           // GL texture name; 0 while none
    unsigned framebuffer_ = 0;       // GL framebuffer reading the texture; 0 without one
    int view_ = -1;                  // the view held; -1 for none
    int width_ = 0;                  // pixels held
    int height_ = 0;
    int textureWidth_ = 0;  // texels: the pixels held, or the next powers of two
    int textureHeight_ = 0;
};
