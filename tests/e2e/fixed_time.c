/* Test shim, preloaded into the game: the calendar clock stands still at
 * BLOOMCROSS_FIXED_TIME seconds, through every call that reads it (time,
 * gettimeofday, clock_gettime on a real-time clock). The breeding draws seeded
 * from it repeat, and the game must run on its steady clock alone. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <sys/time.h>
#include <time.h>

static time_t fixed_seconds(void) {
    const char* fixed = getenv("BLOOMCROSS_FIXED_TIME");
    return fixed != NULL ? (time_t)strtoll(fixed, NULL, 10) : (time_t)0;
}

time_t time(time_t* out) {
    const time_t now = fixed_seconds();
    if (out != NULL) {
        *out = now;
    }
    return now;
}

int gettimeofday(struct timeval* restrict out, void* restrict zone) {
    (void)zone;
    out->tv_sec = fixed_seconds();
    out->tv_usec = 0;
    return 0;
}

int clock_gettime(clockid_t clock, struct timespec* out) {
    static int (*real)(clockid_t, struct timespec*) = NULL;
    switch (clock) {
        case CLOCK_REALTIME:
        case CLOCK_REALTIME_COARSE:
        case CLOCK_TAI:
            out->tv_sec = fixed_seconds();
            out->tv_nsec = 0;
            return 0;
        default:
            if (real == NULL) {
                real = (int (*)(clockid_t, struct timespec*))dlsym(RTLD_NEXT, "clock_gettime");
            }
            return real(clock, out);
    }
}
