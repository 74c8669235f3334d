/* Test shim, preloaded into the game: counts the frames it swaps and keeps
 * the count, in decimal, at the start of the file BLOOMCROSS_SWAP_COUNT. */
#define _GNU_SOURCE
#include <GL/glx.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    static void (*swap)(Display*, GLXDrawable) = NULL;
    static unsigned long swaps = 0;
    static int file = -2;
    if (swap == NULL) {
        swap = (void (*)(Display*, GLXDrawable))dlsym(RTLD_NEXT, "glXSwapBuffers");
    }
    if (file == -2) {
        const char* path = getenv("BLOOMCROSS_SWAP_COUNT");
        file = path != NULL ? open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600) : -1;
    }
    swap(display, drawable);
    ++swaps;
    if (file >= 0) {
        char text[32];
        const int length = snprintf(text, sizeof(text), "%20lu\n", swaps);
        if (pwrite(file, text, (size_t)length, 0) < 0) {
            file = -1;
        }
    }
}
