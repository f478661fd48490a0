// What both bench programs share: their command line, CPU and clock readings, the report line.
#pragma once

#include <sys/resource.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

namespace bench {

/// Seconds an idle run waits after its first frame before it starts counting.
constexpr double kIdleSettleSeconds = 1;

struct RunOptions {
    std::string content = SPELLFRAME_CONTENT_DIR;
    int frames = 300;        ///< frames drawn back to back (without vsync)
    double fps = 0;          ///< > 0: those frames paced at this rate, sleeping between, as a game loop does
    double idleSeconds = 0;  ///< > 0: draw once, then sit idle this long
    int64_t startNs = 0;     ///< CLOCK_MONOTONIC when the harness started the process
    int windowW = 450, windowH = 800;
    std::string shot;  ///< saves the first frame as PNG here
    std::string replay;  ///< bench-bare-frames: the recorded frames it draws
    std::string expect;  ///< bench-bare-frames: a PNG its last frame is compared with
};

inline int64_t MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

/// User + system CPU of the whole process (every thread), in seconds.
inline double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

inline bool ParseRunOptions(int argc, char** argv, RunOptions& o) {
    auto number = [](const char* s, auto& v) {
        std::string_view t(s);
        return std::from_chars(t.data(), t.data() + t.size(), v).ec == std::errc();
    };
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string_view k = argv[i];
        const char* v = argv[i + 1];
        bool ok = true;
        if (k == "--content")
            o.content = v;
        else if (k == "--frames")
            ok = number(v, o.frames);
        else if (k == "--idle")
            ok = number(v, o.idleSeconds);
        else if (k == "--fps")
            ok = number(v, o.fps) && o.fps >= 0;
        else if (k == "--t0")
            ok = number(v, o.startNs);
        else if (k == "--shot")
            o.shot = v;
        else if (k == "--replay")
            o.replay = v;
        else if (k == "--expect")
            o.expect = v;
        else if (k == "--window")
            ok = std::sscanf(v, "%dx%d", &o.windowW, &o.windowH) == 2;
        else
            ok = false;
        if (!ok) {
            std::fprintf(stderr, "bad option %s %s\n", argv[i], v);
            return false;
        }
    }
    if (argc % 2 == 0) {
        std::fprintf(
            stderr,
            "usage: %s [--content DIR] [--frames N] [--fps F] [--idle S] [--t0 NS] [--window WxH] [--shot PNG] [--replay FRAMES] [--expect PNG]\n",
            argv[0]);
        return false;
    }
    return true;
}

/// Sleeps until frame `index` of a run paced at `fps` that started at `startNs` is due.
inline void PaceFrame(double fps, int64_t startNs, int index) {
    if (fps <= 0) return;
    int64_t due = startNs + static_cast<int64_t>(index * 1e9 / fps);
    timespec ts{static_cast<time_t>(due / 1000000000), static_cast<long>(due % 1000000000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) != 0) {
    }
}

/// Times one run: start-up to the first presented frame, then CPU per frame or idle CPU.
class RunReport {
public:
    RunReport(const char* program, const RunOptions& o) : program_(program), o_(o) {}
    void FirstFramePresented() {
        firstNs_ = MonotonicNs();
        cpuAtFirst_ = CpuSeconds();
    }
    /// Idle runs count from here: a second after the first frame, once it has settled.
    void IdleStart() {
        idleNs_ = MonotonicNs();
        cpuAtIdle_ = CpuSeconds();
    }
    /// Prints one JSON line: the figures the harness collects.
    void Finish(int frames) {
        bool idle = idleNs_ > 0;
        double cpu = CpuSeconds() - (idle ? cpuAtIdle_ : cpuAtFirst_);
        double wall = static_cast<double>(MonotonicNs() - (idle ? idleNs_ : firstNs_)) / 1e9;
        double startupMs = o_.startNs > 0 ? static_cast<double>(firstNs_ - o_.startNs) / 1e6 : -1;
        std::printf(
            "{\"program\":\"%s\",\"startup_ms\":%.2f,\"frames\":%d,\"cpu_per_frame_us\":%.2f,"
            "\"wall_per_frame_us\":%.2f,\"idle_s\":%.3f,\"idle_cpu_ms\":%.3f}\n",
            program_, startupMs, frames, frames > 0 ? cpu / frames * 1e6 : 0.0,
            frames > 0 ? wall / frames * 1e6 : 0.0, frames > 0 ? 0.0 : wall, frames > 0 ? 0.0 : cpu * 1e3);
        std::fflush(stdout);
    }

private:
    const char* program_;
    RunOptions o_;
    int64_t firstNs_ = 0, idleNs_ = 0;
    double cpuAtFirst_ = 0, cpuAtIdle_ = 0;
};

}  // namespace bench
