// Command-line parsing: every option is checked here and a bad one is reported in one line.
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/FloatChars.h"

namespace spellframe {
namespace {

// Reads "1080x1920" into w and h. Both numbers must fill their side of the 'x' completely, so
// "1080 x1920" and "1080x1920px" are refused, and each must lie in 1 to 16384. On false, w and h
// may already hold what was read.
bool ParseSize(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    auto [p1, e1] = std::from_chars(s.data(), s.data() + x, w);
    auto [p2, e2] = std::from_chars(s.data() + x + 1, s.data() + s.size(), h);
    return e1 == std::errc{} && e2 == std::errc{} && p1 == s.data() + x && p2 == s.data() + s.size() && w > 0 &&
           h > 0 && w <= 16384 && h <= 16384;
}

// Fills `out` only when all four numbers are good. x and y may be negative; w and h may be zero
// but not below.
bool ParseSafeArea(const std::string& s, SafeAreaOption& out) {
    float v[4];
    const char* p = s.data();
    const char* end = s.data() + s.size();
    for (int i = 0; i < 4; ++i) {
        auto [next, ec] = engine::FloatFromChars(p, end, v[i]);
        if (ec != std::errc{}) return false;
        p = next;
        if (i < 3) {
            if (p == end || *p != ',') return false;
            ++p;
        }
    }
    // from_chars reads "nan" and "inf" as numbers; a safe area of them has no place on screen.
    for (float f : v)
        if (!std::isfinite(f)) return false;
    // The first test refuses text after the fourth number, as in "0,0,10,10,5".
    if (p != end || v[2] < 0 || v[3] < 0) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// Turns the text into signed minutes: "-03:30" gives (3 * 60 + 30) * -1 = -210. Length and
// separators are checked first, so the fixed positions used below lie inside the string. `minutes`
// is left alone on failure.
bool ParseUtcOffset(const std::string& s, int& minutes) {
    // ±HH:MM
    if (s.size() != 6 || (s[0] != '+' && s[0] != '-') || s[3] != ':') return false;
    int h = 0, m = 0;
    if (std::from_chars(s.data() + 1, s.data() + 3, h).ec != std::errc{}) return false;
    if (std::from_chars(s.data() + 4, s.data() + 6, m).ec != std::errc{}) return false;
    if (h > 14 || m > 59) return false;
    minutes = (h * 60 + m) * (s[0] == '-' ? -1 : 1);
    return true;
}

// `month` must be 1 to 12, since it indexes the table. A year divisible by 100 is leap only when
// 400 divides it too: February has 28 days in 1900 and 29 in 2000.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

/// YYYY-MM-DDTHH:MM:SS naming a real moment: a date of the calendar, a time of the day.
bool IsClockValue(const std::string& s) {
    // Exactly 19 characters, so every fixed position used below exists.
    if (s.size() != 19) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        bool sep = i == 4 || i == 7 || i == 10 || i == 13 || i == 16;
        if (sep) {
            // Positions 4 and 7 want '-', 10 wants 'T', 13 and 16 want ':'.
            char want = i == 10 ? 'T' : (i < 10 ? '-' : ':');
            if (c != want) return false;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    // Parse errors need no check here: the loop has already shown that each field is all digits.
    auto field = [&](size_t at, size_t len) {
        int v = 0;
        std::from_chars(s.data() + at, s.data() + at + len, v);
        return v;
    };
    int year = field(0, 4), month = field(5, 2), day = field(8, 2);
    // The month is tested before DaysInMonth runs, as that call would read outside its table for
    // month 0 or 13.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
    return field(11, 2) <= 23 && field(14, 2) <= 59 && field(17, 2) <= 59;
}

}  // namespace

// Walks the words once, left to right, and stops at the first error, so `error` names the first
// bad option and later words are not read. `options` may be half filled then. A value option given
// twice keeps the last value.
OptionsResult ParseOptions(const std::vector<std::string>& args) {
    OptionsResult r;
    Options& o = r.options;
    size_t i = 0;
    // `store` selects the subcommand only as the very first word.
    if (!args.empty() && args[0] == "store") {
        o.mode = Options::Mode::STORE;
        i = 1;
    }
    // Takes the word after the option and moves `i` onto it, so the loop's own ++i then steps to
    // the next option. The word is taken as it is, even when it starts with "--"; if there is
    // none, the error is set and null returned.
    auto value = [&](const std::string& name) -> const std::string* {
        if (i + 1 >= args.size()) {
            r.error = name + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    for (; i < args.size() && r.error.empty(); ++i) {
        const std::string& a = args[i];
        const std::string* v = nullptr;
        if (a == "--help" || a == "-h") {
            o.mode = Options::Mode::HELP;
        } else if (a == "--window") {
            o.window = true;
        } else if (a == "--script") {
            if ((v = value(a))) {
                o.scriptFile = *v;
                // `store` keeps its mode even when a script is named.
                if (o.mode != Options::Mode::STORE) o.mode = Options::Mode::SCRIPT;
            }
        } else if (a == "--data") {
            if ((v = value(a))) {
                // An empty folder name would silently mean the player's own saves.
                if (v->empty())
                    r.error = "--data wants a folder, got ''";
                else
                    o.dataDir = *v;
            }
        } else if (a == "--content") {
            if ((v = value(a))) o.contentDir = *v;
        } else if (a == "--screen") {
            // A missing value leaves `v` null, which skips the parse and keeps the "needs a value"
            // message.
            if ((v = value(a)) && !ParseSize(*v, o.screenWidth, o.screenHeight))
                r.error = "--screen wants WxH, got '" + *v + "'";
        } else if (a == "--safe-area") {
            SafeAreaOption sa;
            if ((v = value(a))) {
                if (ParseSafeArea(*v, sa))
                    o.safeArea = sa;
                else
                    r.error = "--safe-area wants X,Y,W,H, got '" + *v + "'";
            }
        } else if (a == "--language") {
            if ((v = value(a))) o.language = *v;
        } else if (a == "--clock") {
            if ((v = value(a))) {
                if (IsClockValue(*v))
                    o.clock = *v;
                else
                    r.error = "--clock wants YYYY-MM-DDTHH:MM:SS, got '" + *v + "'";
            }
        } else if (a == "--utc-offset") {
            if ((v = value(a)) && !ParseUtcOffset(*v, o.utcOffsetMinutes))
                r.error = "--utc-offset wants +HH:MM or -HH:MM, got '" + *v + "'";
        } else if (a == "--seed") {
            if ((v = value(a))) {
                uint64_t seed = 0;
                auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
                // The whole word must be digits that fit 64 bits: "-1", "12a" and
                // 18446744073709551616 are refused.
                if (ec != std::errc{} || p != v->data() + v->size())
                    r.error = "--seed wants a whole number, got '" + *v + "'";
                else
                    o.seed = seed;
            }
        } else if (a == "--app-version") {
            if ((v = value(a))) o.appVersion = *v;
        } else if (a == "--ads") {
            if ((v = value(a))) o.ads = *v;
        } else if (a == "--consent") {
            if ((v = value(a))) {
                if (*v == "required" || *v == "not-required" || *v == "update-error" || *v == "form-error")
                    o.consent = *v;
                else
                    r.error = "--consent wants required, not-required, update-error or form-error, got '" + *v + "'";
            }
        } else if (o.mode == Options::Mode::STORE && !a.starts_with("--")) {
            // A single dash is let through, so `set KEY int -5` keeps "-5" as its value; a word
            // starting with "--" falls to the error below.
            o.storeArgs.push_back(a);
        } else {
            r.error = "unknown option '" + a + "' (see --help)";
        }
    }
    return r;
}

// The defaults named here are plain text: those of the screen size and clock offset are set in
// Options, so a change there has to be repeated here.
std::string HelpText() {
    return R"(spellframe - a picture word puzzle

Usage:
  spellframe [options]                     the game in a window
  spellframe --script FILE [options]       play FILE headless (add --window to watch it)
  spellframe store --data DIR list|get KEY|set KEY int|float|string VALUE|delete KEY
  spellframe --help

Options:
  --data DIR             folder of the settings store (created if missing)
                         default: $XDG_DATA_HOME/spellframe or ~/.local/share/spellframe
  --content DIR          content pack root (default: the installed default pack)
  --screen WxH           screen size in pixels (default 1080x1920)
  --safe-area X,Y,W,H    safe area in pixels, origin at the bottom-left corner (default: whole screen)
  --language NAME        device language by English name, e.g. Swedish (default: from the environment)
  --clock YYYY-MM-DDTHH:MM:SS
                         start of a test wall clock that then moves with the frames (default: real clock)
  --utc-offset +HH:MM    time-zone offset of that test clock (default +00:00)
  --seed N               seed of every random generator (default: random)
  --app-version S        the application's version string (default: the build's)
  --ads K=V,...          offline ad simulator: init=ok|never, fill=1|0, show=ok|fail,
                         latency=SECONDS, reward-after=SECONDS
                         (default init=ok,fill=1,show=ok,latency=0.3,reward-after=5)
  --consent V            consent simulator: required, not-required, update-error, form-error
                         (default: required until a choice is stored)
  --window               with --script: play it in a real window
  --help                 this text

Script exit status: 0 every expectation met, 1 an expectation failed, 2 the script cannot be read.
)";
}

std::string DefaultDataDir() {
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask; HOME only has to
    // be non-empty.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/spellframe";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/spellframe";
    // With neither variable usable, the folder is relative to the current directory.
    return ".spellframe";
}

}  // namespace spellframe
