// The engine log: levels, a console sink, capture for tests and a history for the script driver.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogLevel : uint8_t { DEBUG, INFO, WARNING, ERROR };

/// "debug", "info", "warning", "error".
const char* LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level = LogLevel::INFO;
    std::string text;
};

/// Writes one line to every sink. Safe from any thread (lines from other threads go to the
/// console and history; captures see them too).
void Log(LogLevel level, std::string text);
inline void LogDebug(std::string text) { Log(LogLevel::DEBUG, std::move(text)); }
inline void LogInfo(std::string text) { Log(LogLevel::INFO, std::move(text)); }
inline void LogWarning(std::string text) { Log(LogLevel::WARNING, std::move(text)); }
inline void LogError(std::string text) { Log(LogLevel::ERROR, std::move(text)); }

/// fmt-style formatting for log texts: `LogError(Format("{}: bad value {}", path, v))`.
template <class... Args>
std::string Format(fmt::format_string<Args...> f, Args&&... args) {
    return fmt::format(f, std::forward<Args>(args)...);
}

/// Lowest level written to the console (lines below it still reach captures and history).
void SetConsoleLogLevel(LogLevel level);

/// Records every line written while it lives (nested captures all record). With
/// `silenceConsole`, nothing reaches the console meanwhile — for tests that provoke errors.
class LogCapture {
public:
    explicit LogCapture(bool silenceConsole = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    /// Lines of exactly this level.
    size_t Count(LogLevel level) const;
    /// Lines of this level whose text contains `part`.
    size_t Count(LogLevel level, const std::string& part) const;
    bool Contains(const std::string& part) const;
    void Clear() { lines_.clear(); }

private:
    friend void Log(LogLevel, std::string);
    bool silence_;
    std::vector<LogLine> lines_;
};

/// The last lines written (a bounded ring), for checks such as the driver's `expect-log`.
class LogHistory {
public:
    static constexpr size_t kCapacity = 10000;
    /// A mark: the number of lines written so far.
    static uint64_t Mark();
    /// Lines written since `mark` that are still held, oldest first.
    static std::vector<LogLine> Since(uint64_t mark);
};

}  // namespace engine
