// Reads a play script (one command a line) into checked commands for the driver.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace spellframe::driver {

/// One step of a selector: an object name, and which match of it to take (0 = the first).
struct SelectorStep {
    std::string name;
    int index = 0;
};

/// "HomeScreen/btnPlay", "AnswerPanel/btn-char-0", "frame-0[2]": each step matches a
/// descendant at any depth of the previous match.
struct Selector {
    std::vector<SelectorStep> steps;
    std::string text;  ///< as written, for messages
};

enum class CompareOp { EQ, NE, LT, LE, GT, GE, CONTAINS };

struct Command {
    int line = 0;
    std::string source;  ///< the line as written
    std::string name;    ///< "tap", "expect", ...

    Selector selector;               ///< commands that name an object
    std::vector<std::string> words;  ///< remaining words (keys, sound names, stack names...)
    std::string text;                ///< a trailing free text (tap-text, expect VALUE, log text...)
    double number = 0;               ///< wait/background seconds, frames, counts, coordinates
    double number2 = 0;
    std::string property;          ///< expect
    CompareOp op = CompareOp::EQ;  ///< expect
};

struct ScriptError {
    int line = 0;
    std::string message;
};

struct Script {
    std::vector<Command> commands;
};

/// Parses a selector; nullopt when it is empty or malformed.
std::optional<Selector> ParseSelector(std::string_view text);

/// Parses a whole script. On the first line that cannot be read, returns the error instead.
struct ParseResult {
    Script script;
    std::optional<ScriptError> error;
};
ParseResult ParseScript(std::string_view text);

/// The properties `expect` can read.
bool IsKnownProperty(std::string_view name);

}  // namespace spellframe::driver
