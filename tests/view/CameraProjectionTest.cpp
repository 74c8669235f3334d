// The camera's projection against a real OpenGL: world corners land on the
// window's corners, and a size that isn't 4:3 yet widens x only.
#include "support/GlTestMain.h"
#include "view/Camera.h"

#include <GL/freeglut.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

namespace {

// Window pixel of a world point, through the current matrices.
void project(double x, double y, double& px, double& py) {
    // Uses whatever modelview, projection and viewport are current, so it reflects the last
    // reshape or apply; every point tested here lies at z 0.
    GLdouble model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble pz = 0.0;
    gluProject(x, y, 0.0, model, projection, viewport, &px, &py, &pz);
}

}  // namespace

TEST(CameraProjection, WorldRectangleFillsTheWindow) {
    struct Case {
        int width, height;
        double left;
    };
    // At 800 x 600 the world runs from x -50 to 50 and y 0 to 75. A 1000 x 600 window is 5:3
    // rather than 4:3, so x widens by (1000/600)/(4/3) = 1.25, to -62.5, while y keeps 0 to 75.
    for (const Case c : {Case{800, 600, -50.0}, Case{1000, 750, -50.0}, Case{1000, 600, -62.5}}) {
        Camera::instance()->reshape(c.width, c.height);
        double px = 0.0, py = 0.0;
        project(c.left, 0.0, px, py);
        EXPECT_NEAR(px, 0.0, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(py, 0.0, 1e-3);
        project(-c.left, 75.0, px, py);
        EXPECT_NEAR(px, c.width, 1e-3);
        EXPECT_NEAR(py, c.height, 1e-3);
    }
}

// Sizes of zero or below must leave both the GL viewport and the stored size from the last good
// reshape.
TEST(CameraProjection, NonPositiveSizeKeepsTheLastView) {
    Camera::instance()->reshape(800, 600);
    Camera::instance()->reshape(0, 0);
    Camera::instance()->reshape(800, -3);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 800);
    EXPECT_EQ(viewport[3], 600);
    EXPECT_EQ(Camera::instance()->windowWidth(), 800);
    EXPECT_EQ(Camera::instance()->windowHeight(), 600);
}

TEST(CameraProjection, AsksForFourThree) {
    glutReshapeWindow(640, 640);
    // The window first has to reach 640 x 640; resizes arrive as events, so they are pumped up to
    // 50 times.
    for (int i = 0; i < 50 && glutGet(GLUT_WINDOW_HEIGHT) != 640; ++i) {
        glutMainLoopEvent();
    }
    // Reshaping to a square asks for a 4:3 window of the same width, 640 x 480.
    Camera::instance()->reshape(640, 640);
    for (int i = 0; i < 50 && glutGet(GLUT_WINDOW_HEIGHT) != 480; ++i) {
        glutMainLoopEvent();
    }
    EXPECT_EQ(glutGet(GLUT_WINDOW_WIDTH), 640);
    EXPECT_EQ(glutGet(GLUT_WINDOW_HEIGHT), 480);
}

TEST(CameraProjection, ApplyResetsTheModelview) {
    Camera::instance()->reshape(800, 600);
    glMatrixMode(GL_MODELVIEW);
    // A stray translation that apply must clear.
    glTranslatef(5.0f, 5.0f, 0.0f);
    Camera::instance()->apply();
    double px = 0.0, py = 0.0;
    // The middle of the world, (0, 37.5), must land at the middle of the 800 x 600 window.
    project(0.0, 37.5, px, py);
    EXPECT_NEAR(px, 400.0, 1e-3);
    EXPECT_NEAR(py, 300.0, 1e-3);
}
