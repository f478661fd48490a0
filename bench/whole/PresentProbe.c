/* A probe loaded with LD_PRELOAD into a program under measurement (the game or the bare SDL2
 * program): it changes nothing, it only writes a line to standard error at the moments the
 * harness (bench/whole/game_bench.py) needs, so both programs are measured the same way and the
 * game needs no hook of its own.
 *
 *   @probe present N MONO_NS CPU_NS W H   every SDL_RenderPresent, after it returned
 *   @probe shot-begin MONO_NS CPU_NS THREAD_NS   IMG_SavePNG called (a script's `screenshot`: a marker)
 *   @probe shot-end MONO_NS CPU_NS THREAD_NS     IMG_SavePNG returned
 *   @probe exit PRESENTS MONO_NS CPU_NS HWM_KB   at a normal exit, with the peak resident memory
 *
 * Under callgrind every present also dumps the counts so far (one file each).
 *
 * MONO_NS is CLOCK_MONOTONIC (the harness's time.monotonic_ns()), CPU_NS the CPU time of the
 * whole process, every thread (CLOCK_PROCESS_CPUTIME_ID), THREAD_NS that of the calling thread
 * (the game's main thread). The lines go straight to file
 * descriptor 2 with write(), so they keep their order among the program's own log lines.
 */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <valgrind/callgrind.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static long long presents;

static long long Ns(clockid_t clock) {
    struct timespec ts;
    clock_gettime(clock, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

static void Line(const char* text, int length) {
    if (length <= 0) return;
    if (length > 255) length = 255;
    ssize_t ignored = write(2, text, (size_t)length);
    (void)ignored;
}

static void* Next(const char* name) {
    void* f = dlsym(RTLD_NEXT, name);
    if (!f) {
        char line[256];
        Line(line, snprintf(line, sizeof line, "@probe missing %s\n", name));
        _exit(97);
    }
    return f;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*real)(SDL_Renderer*);
    if (!real) real = (void (*)(SDL_Renderer*))Next("SDL_RenderPresent");
    real(renderer);
    ++presents;
    // Under callgrind, a dump of the counts at every present (nothing otherwise): the harness adds
    // up those before the one it wants, for instruction counts to a given frame.
    CALLGRIND_DUMP_STATS_AT("present");
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    char line[256];
    Line(line, snprintf(line, sizeof line, "@probe present %lld %lld %lld %d %d\n", presents, Ns(CLOCK_MONOTONIC),
                        Ns(CLOCK_PROCESS_CPUTIME_ID), w, h));
}

int IMG_SavePNG(SDL_Surface* surface, const char* file) {
    static int (*real)(SDL_Surface*, const char*);
    if (!real) real = (int (*)(SDL_Surface*, const char*))Next("IMG_SavePNG");
    char line[256];
    Line(line, snprintf(line, sizeof line, "@probe shot-begin %lld %lld %lld\n", Ns(CLOCK_MONOTONIC),
                        Ns(CLOCK_PROCESS_CPUTIME_ID), Ns(CLOCK_THREAD_CPUTIME_ID)));
    int result = real(surface, file);
    Line(line, snprintf(line, sizeof line, "@probe shot-end %lld %lld %lld\n", Ns(CLOCK_MONOTONIC),
                        Ns(CLOCK_PROCESS_CPUTIME_ID), Ns(CLOCK_THREAD_CPUTIME_ID)));
    return result;
}

/* VmHWM of /proc/self/status: the peak resident set, in kB. */
static long PeakKb(void) {
    FILE* f = fopen("/proc/self/status", "r");
    if (!f) return -1;
    char buf[256];
    long kb = -1;
    while (fgets(buf, sizeof buf, f))
        if (strncmp(buf, "VmHWM:", 6) == 0) kb = strtol(buf + 6, NULL, 10);
    fclose(f);
    return kb;
}

__attribute__((destructor)) static void AtExit(void) {
    char line[256];
    Line(line, snprintf(line, sizeof line, "@probe exit %lld %lld %lld %ld\n", presents, Ns(CLOCK_MONOTONIC),
                        Ns(CLOCK_PROCESS_CPUTIME_ID), PeakKb()));
}
