// The engine log: console through spdlog, captures for tests, a bounded history.
#include "engine/core/Log.h"

#include <cstdlib>
#include <deque>
#include <mutex>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "engine/core/Check.h"

namespace engine {

namespace {

// The mutex guards all the other fields. `written` counts every line ever logged and does not drop
// when old lines leave `history`, which is what keeps marks valid.
struct LogState {
    std::mutex mutex;
    std::vector<LogCapture*> captures;
    int silencers = 0;
    LogLevel consoleLevel = LogLevel::INFO;
    std::deque<LogLine> history;
    uint64_t written = 0;
    std::shared_ptr<spdlog::logger> console;
};

LogState& State() {
    static LogState* state = [] {
        auto* s = new LogState;  // never freed: logging stays usable during static destruction
        s->console = spdlog::stderr_color_mt("spellframe");
        s->console->set_pattern("%H:%M:%S.%e %^%l%$ %v");
        // The logger itself lets everything through, so `consoleLevel` and `silencers` alone
        // decide what is shown.
        s->console->set_level(spdlog::level::trace);
        return s;
    }();
    return *state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::DEBUG:
            return spdlog::level::debug;
        case LogLevel::INFO:
            return spdlog::level::info;
        case LogLevel::WARNING:
            return spdlog::level::warn;
        case LogLevel::ERROR:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

AssertHandler g_assertHandler = nullptr;

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::DEBUG:
            return "debug";
        case LogLevel::INFO:
            return "info";
        case LogLevel::WARNING:
            return "warning";
        case LogLevel::ERROR:
            return "error";
    }
    return "info";
}

void Log(LogLevel level, std::string text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Silencing and the console level affect this sink only; captures and history below get the
    // line regardless.
    if (s.silencers == 0 && level >= s.consoleLevel) s.console->log(ToSpd(level), "{}", text);
    for (LogCapture* c : s.captures) c->lines_.push_back({level, text});
    // The text is moved here, so this must stay after the console and the captures, which still
    // read it.
    s.history.push_back({level, std::move(text)});
    if (s.history.size() > LogHistory::kCapacity) s.history.pop_front();
    ++s.written;
}

void SetConsoleLogLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleLevel = level;
}

LogCapture::LogCapture(bool silenceConsole) : silence_(silenceConsole) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The list holds this object's address, which is why a capture cannot be copied and must take
    // itself out when destroyed.
    s.captures.push_back(this);
    if (silence_) ++s.silencers;
}

LogCapture::~LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase(s.captures, this);
    // A count rather than a flag: with nested captures the console stays quiet until the last
    // silencing one is gone, in whatever order they end.
    if (silence_) --s.silencers;
}

size_t LogCapture::Count(LogLevel level) const {
    size_t n = 0;
    for (auto& l : lines_)
        if (l.level == level) ++n;
    return n;
}

size_t LogCapture::Count(LogLevel level, const std::string& part) const {
    size_t n = 0;
    for (auto& l : lines_)
        if (l.level == level && l.text.find(part) != std::string::npos) ++n;
    return n;
}

bool LogCapture::Contains(const std::string& part) const {
    for (auto& l : lines_)
        if (l.text.find(part) != std::string::npos) return true;
    return false;
}

uint64_t LogHistory::Mark() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.written;
}

std::vector<LogLine> LogHistory::Since(uint64_t mark) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<LogLine> out;
    // Also keeps the unsigned subtraction below from wrapping when the mark is ahead of the count.
    if (mark >= s.written) return out;
    uint64_t wanted = s.written - mark;
    // Lines already dropped are left out without notice: with mark 5 and 12005 written, 12000 are
    // wanted but only the newest 10000 are held.
    size_t n = wanted < s.history.size() ? static_cast<size_t>(wanted) : s.history.size();
    out.assign(s.history.end() - static_cast<std::ptrdiff_t>(n), s.history.end());
    return out;
}

void SetAssertHandler(AssertHandler handler) { g_assertHandler = handler; }

void AssertFailed(const char* expr, const char* file, int line) {
    // A handler takes the place of both the log line and the abort. If it returns, the code after
    // the failed ENGINE_ASSERT runs on, as it does in builds with NDEBUG.
    if (g_assertHandler) {
        g_assertHandler(expr, file, line);
        return;
    }
    LogError(Format("engine invariant broken: {} ({}:{})", expr, file, line));
#ifndef NDEBUG
    std::abort();
#endif
}

}  // namespace engine
