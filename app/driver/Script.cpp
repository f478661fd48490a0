// Play-script reader: every line is checked here, so a bad script fails before it runs.
#include "app/driver/Script.h"

#include <array>
#include <charconv>
#include <cmath>

#include <utf8proc.h>

#include "engine/core/FloatChars.h"

namespace spellframe::driver {
namespace {

// Carriage returns count as blanks here because ParseScript splits on line feeds only; without
// that, a script with CRLF line ends would carry a stray character in its last argument.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

/// Takes the next whitespace-separated word off the front of `s`.
std::string_view NextWord(std::string_view& s) {
    // Both ends of `s` are trimmed before and after the word is taken, so callers can test
    // `rest.empty()` to learn whether an argument is left. From "tap  A/B  x" the word is "tap"
    // and `s` becomes "A/B  x". With nothing left, the word is empty, and the caller has to reject
    // it.
    s = Trim(s);
    size_t end = s.find_first_of(" \t");
    std::string_view word = s.substr(0, end);
    s = end == std::string_view::npos ? std::string_view{} : Trim(s.substr(end));
    return word;
}

// The whole word must be a number: "1.5x" stops before the end and is refused, as are infinities
// and NaN, which no later comparison or wait could use sensibly.
std::optional<double> ParseNumber(std::string_view s) {
    double v = 0;
    auto [ptr, ec] = engine::FloatFromChars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Takes decimal digits with an optional minus; a plus sign, a fraction, an empty word or a value
// too large for int gives nullopt. Negative numbers pass, so callers that need a count check the
// sign themselves.
std::optional<int> ParseInt(std::string_view s) {
    int v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

/// A free text argument: the rest of the line, where `""` stands for the empty text.
std::string FreeText(std::string_view rest) { return rest == "\"\"" ? std::string{} : std::string(rest); }

std::optional<CompareOp> ParseOp(std::string_view s) {
    static constexpr std::array<std::pair<std::string_view, CompareOp>, 7> kOps{{{"==", CompareOp::EQ},
                                                                                 {"!=", CompareOp::NE},
                                                                                 {"<", CompareOp::LT},
                                                                                 {"<=", CompareOp::LE},
                                                                                 {">", CompareOp::GT},
                                                                                 {">=", CompareOp::GE},
                                                                                 {"~", CompareOp::CONTAINS}}};
    // Compares whole words, so the order of the table doesn't matter and "<" cannot be mistaken
    // for the start of "<=".
    for (auto& [text, op] : kOps)
        if (text == s) return op;
    return std::nullopt;
}

bool IsStoreType(std::string_view s) { return s == "int" || s == "float" || s == "string"; }

/// Checks "K=V,K=V" with non-empty keys.
bool IsKeyValueList(std::string_view s) {
    if (s.empty()) return false;
    while (!s.empty()) {
        size_t comma = s.find(',');
        std::string_view pair = s.substr(0, comma);
        size_t eq = pair.find('=');
        // Position 0 means an empty key and npos a pair with no equals sign. The value isn't
        // checked, so "fill=" passes while "=0" and "fill" fail.
        if (eq == 0 || eq == std::string_view::npos) return false;
        s = comma == std::string_view::npos ? std::string_view{} : s.substr(comma + 1);
    }
    return true;
}

/// One character as a person types it: a code point, with any combining marks after it (a
/// letter written decomposed, as a dead key may send it).
bool IsOneCharacter(std::string_view s) {
    const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(s.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(s.size());
    int bases = 0;
    while (left > 0) {
        utf8proc_int32_t cp = 0;
        utf8proc_ssize_t n = utf8proc_iterate(p, left, &cp);
        // utf8proc returns a negative length for malformed UTF-8, and stopping here also keeps the
        // loop from standing still on a zero step.
        if (n <= 0) return false;
        utf8proc_category_t cat = utf8proc_category(cp);
        bool mark = cat == UTF8PROC_CATEGORY_MN || cat == UTF8PROC_CATEGORY_MC || cat == UTF8PROC_CATEGORY_ME;
        // Only non-marks count as characters. "e" followed by a combining acute keeps the count at
        // 1 and passes; "ab" reaches 2 and fails; a lone accent leaves it at 0 and fails.
        if (!mark) ++bases;
        if (bases == 0 || bases > 1) return false;  // a mark first, or a second character
        p += n;
        left -= n;
    }
    // An empty word never enters the loop and is refused here, which is how `key` without an
    // argument is caught.
    return bases == 1;
}

/// Reads one non-comment line into `cmd`; returns an error message, or empty on success.
std::string ReadCommand(std::string_view rest, Command& cmd) {
    // The command word comes off first; from then on `rest` holds only the arguments. The lambdas
    // below share `rest` by reference and each consumes from its front, so the order of the calls
    // is the order of the arguments in the script.
    cmd.name = std::string(NextWord(rest));
    const std::string& n = cmd.name;

    auto needSelector = [&]() -> std::string {
        std::string_view word = NextWord(rest);
        auto sel = ParseSelector(word);
        if (!sel) return "bad selector '" + std::string(word) + "'";
        cmd.selector = std::move(*sel);
        return {};
    };
    auto needNumber = [&](double& out, const char* what) -> std::string {
        std::string_view word = NextWord(rest);
        auto v = ParseNumber(word);
        if (!v) return std::string("bad ") + what + " '" + std::string(word) + "'";
        out = *v;
        return {};
    };
    // Ends commands with a fixed number of arguments: anything left over is an error instead of
    // being silently ignored.
    auto noMore = [&]() -> std::string {
        return rest.empty() ? std::string{} : "unexpected '" + std::string(rest) + "'";
    };
    std::string err;

    if (n == "tap" || n == "dump") {
        // Each step stores its message in `err` and returns at once if there is one, so the first
        // bad argument is the one reported.
        if (!(err = needSelector()).empty()) return err;
        return noMore();
    }
    if (n == "tap-text" || n == "spell") {
        if (!(err = needSelector()).empty()) return err;
        // Tested before FreeText, so that a forgotten argument is an error while a written `""` is
        // an accepted empty text. Spaces inside the text are kept.
        if (rest.empty()) return "missing text";
        cmd.text = FreeText(rest);
        return {};
    }
    if (n == "tap-at") {
        if (!(err = needNumber(cmd.number, "x")).empty()) return err;
        if (!(err = needNumber(cmd.number2, "y")).empty()) return err;
        return noMore();
    }
    if (n == "drag") {
        if (!(err = needSelector()).empty()) return err;
        if (!(err = needNumber(cmd.number, "dx")).empty()) return err;
        if (!(err = needNumber(cmd.number2, "dy")).empty()) return err;
        return noMore();
    }
    if (n == "back" || n == "quit") return noMore();
    if (n == "key") {
        std::string_view word = NextWord(rest);
        // The named keys match exactly, including case; any other word of several letters fails
        // IsOneCharacter.
        if (word != "Backspace" && word != "Escape" && word != "Enter" && !IsOneCharacter(word))
            return "bad key '" + std::string(word) + "': one character, Backspace, Escape or Enter";
        cmd.text = std::string(word);
        return noMore();
    }
    if (n == "wait" || n == "background") {
        if (!(err = needNumber(cmd.number, "seconds")).empty()) return err;
        if (cmd.number < 0) return "seconds must not be negative";
        return noMore();
    }
    if (n == "frames") {
        std::string_view word = NextWord(rest);
        // Read as an integer, so "2.5" is refused; every int fits exactly in the double that holds
        // it.
        auto v = ParseInt(word);
        if (!v || *v < 0) return "bad frame count '" + std::string(word) + "'";
        cmd.number = *v;
        return noMore();
    }
    if (n == "ads") {
        std::string_view word = NextWord(rest);
        if (!IsKeyValueList(word)) return "bad ad settings '" + std::string(word) + "'";
        cmd.text = std::string(word);
        return noMore();
    }
    if (n == "store-set") {
        // The two declarators are evaluated left to right, so the key is taken before the type.
        std::string_view key = NextWord(rest), type = NextWord(rest);
        if (key.empty()) return "missing key";
        if (!IsStoreType(type)) return "bad type '" + std::string(type) + "'";
        cmd.words = {std::string(key), std::string(type)};
        cmd.text = FreeText(rest);
        // The value is checked against its type but kept as text. ParseInt and ParseNumber must
        // consume all of it, so "1 2" fails here and no separate check for leftovers is needed.
        if (type == "int" && !ParseInt(cmd.text)) return "bad int '" + cmd.text + "'";
        if (type == "float" && !ParseNumber(cmd.text)) return "bad float '" + cmd.text + "'";
        return {};
    }
    // Form: selector, property, operator, value. `expect Hud/Score text == 1 200` gives the
    // property "text", EQ and the value "1 200". The value isn't checked against the kind of the
    // property here.
    if (n == "expect") {
        if (!(err = needSelector()).empty()) return err;
        std::string_view prop = NextWord(rest);
        if (!IsKnownProperty(prop)) return "unknown property '" + std::string(prop) + "'";
        cmd.property = std::string(prop);
        std::string_view op = NextWord(rest);
        auto parsed = ParseOp(op);
        if (!parsed) return "bad operator '" + std::string(op) + "'";
        cmd.op = *parsed;
        if (rest.empty()) return "missing value";
        cmd.text = FreeText(rest);
        return {};
    }
    if (n == "expect-count") {
        if (!(err = needSelector()).empty()) return err;
        std::string_view word = NextWord(rest);
        auto v = ParseInt(word);
        if (!v || *v < 0) return "bad count '" + std::string(word) + "'";
        cmd.number = *v;
        return noMore();
    }
    if (n == "expect-store") {
        std::string_view key = NextWord(rest);
        // One message covers both a missing key and a missing value. A value of `""` isn't empty
        // at this point and gets through.
        if (key.empty() || rest.empty()) return "expected KEY VALUE";
        cmd.words = {std::string(key)};
        cmd.text = FreeText(rest);
        return {};
    }
    if (n == "expect-stack") {
        // The stack is a single word, so it has to be written without spaces.
        std::string_view word = NextWord(rest);
        if (word.empty()) return "missing stack";
        cmd.text = std::string(word);
        return noMore();
    }
    if (n == "expect-sounds") {
        // At least one name is required; the loop after this ends because each NextWord shortens
        // `rest`.
        if (rest.empty()) return "missing sounds";
        while (!rest.empty()) cmd.words.emplace_back(NextWord(rest));
        return {};
    }
    if (n == "expect-music") {
        std::string_view word = NextWord(rest);
        if (word != "playing" && word != "paused" && word != "stopped")
            return "bad music state '" + std::string(word) + "'";
        cmd.text = std::string(word);
        return noMore();
    }
    if (n == "expect-log") {
        std::string_view level = NextWord(rest);
        if (level != "info" && level != "warning" && level != "error")
            return "bad log level '" + std::string(level) + "'";
        if (rest.empty()) return "missing text";
        // The level goes into `words` and the text into `text`, so the text may contain spaces.
        cmd.words = {std::string(level)};
        cmd.text = FreeText(rest);
        return {};
    }
    if (n == "expect-opened") {
        if (rest.empty()) return "missing text";
        cmd.text = FreeText(rest);
        return {};
    }
    if (n == "expect-app") {
        std::string_view word = NextWord(rest);
        if (word != "foreground" && word != "background") return "bad app state '" + std::string(word) + "'";
        cmd.text = std::string(word);
        return noMore();
    }
    if (n == "expect-time-scale") {
        // Unlike `wait`, this puts no lower bound on the number.
        if (!(err = needNumber(cmd.number, "time scale")).empty()) return err;
        return noMore();
    }
    if (n == "screenshot") {
        if (rest.empty()) return "missing file";
        // The path is the rest of the line, so it may contain spaces. It doesn't pass through
        // FreeText, so `""` has no special meaning here.
        cmd.text = std::string(rest);
        return {};
    }
    return "unknown command '" + n + "'";
}

}  // namespace

// These names have to match the ones ReadProperty handles. A name added only there is refused when
// the script is read; one added only here passes the reader and fails while the script runs.
bool IsKnownProperty(std::string_view name) {
    // The size must equal the number of entries: spare slots would be empty strings, and a missing
    // property name would then count as known.
    static constexpr std::array<std::string_view, 19> kProps{
        "active", "shown",        "text",       "color",    "textColor", "sprite",    "interactable",
        "alpha",  "fill",         "scale",      "rotation", "anchorMin", "anchorMax", "anchoredPosition",
        "size",   "siblingIndex", "childCount", "state",    "rect"};
    for (auto p : kProps)
        if (p == name) return true;
    return false;
}

// Splits at slashes into steps, each a name with an optional index in brackets. "List/Row[2]"
// gives the step "List" without an index and "Row" with index 2. Any malformed step rejects the
// whole selector.
std::optional<Selector> ParseSelector(std::string_view text) {
    if (text.empty()) return std::nullopt;
    Selector sel;
    // The selector is also kept as written, beside its parsed steps.
    sel.text = std::string(text);
    while (true) {
        size_t slash = text.find('/');
        std::string_view part = text.substr(0, slash);
        SelectorStep step;
        size_t open = part.find('[');
        if (open != std::string_view::npos) {
            // A found bracket means `part` isn't empty, so back() is valid. The closing bracket
            // must end the step, which refuses "Row[2]x".
            if (part.back() != ']') return std::nullopt;
            // Takes what lies between the brackets: "Row[12]" has size 7 and `open` 3, so 2
            // characters from position 4, "12". "Row[]" yields an empty string and "Row[1][2]"
            // yields "1][2"; ParseInt refuses both.
            auto index = ParseInt(part.substr(open + 1, part.size() - open - 2));
            if (!index || *index < 0) return std::nullopt;
            step.index = *index;
            part = part.substr(0, open);
        }
        // An empty name comes from a leading, trailing or doubled slash, or from a bare "[2]". The
        // second test catches a closing bracket that has no opening one.
        if (part.empty() || part.find(']') != std::string_view::npos) return std::nullopt;
        step.name = std::string(part);
        sel.steps.push_back(std::move(step));
        if (slash == std::string_view::npos) break;
        text = text.substr(slash + 1);
    }
    return sel;
}

// Reads line by line and stops at the first error. Commands read before it stay in the result, so
// a caller has to look at `error` before using the script.
ParseResult ParseScript(std::string_view text) {
    ParseResult result;
    int lineNo = 0;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // Without a final line feed the last line is the rest of the text, and emptying `text`
        // ends the loop.
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        // Counted before blank lines and comments are skipped, so numbers in messages match the
        // script as an editor shows it, starting at 1.
        ++lineNo;
        std::string_view body = Trim(line);
        // Only a `#` at the start of the trimmed line makes a comment. Later in a line it belongs
        // to the argument, as in a colour value such as #FF0000FF.
        if (body.empty() || body.front() == '#') continue;
        if (body.find('\0') != std::string_view::npos) {
            result.error = ScriptError{lineNo, "NUL character in line"};
            return result;
        }
        Command cmd;
        cmd.line = lineNo;
        // Keeps the trimmed line as written, since `body` only views the caller's text and
        // ReadCommand splits its own copy of the view.
        cmd.source = std::string(body);
        std::string err = ReadCommand(body, cmd);
        if (!err.empty()) {
            result.error = ScriptError{lineNo, err};
            return result;
        }
        result.script.commands.push_back(std::move(cmd));
    }
    return result;
}

}  // namespace spellframe::driver
