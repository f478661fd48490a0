// `spellframe store`: the settings store from the command line, for people and test scripts.
#include "app/StoreTool.h"

#include <charconv>
#include <cmath>
#include <filesystem>

#include "app/DataFolderLock.h"
#include "engine/core/FloatChars.h"
#include "engine/io/SettingsStore.h"

namespace spellframe {

namespace {

/// A key or value on one line of `list`: TAB, newline and backslash written as \t, \n, \\.
std::string OneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            // Doubling the backslash keeps the output reversible: a real newline prints as \n,
            // while a backslash followed by n prints as \\n.
            case '\\':
                out += "\\\\";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

// An unknown verb is refused before any file is touched. `list` and `get` return from the
// read-only branch; `set` and `delete` go on to create the folder, take the lock and open the
// store for writing, in that order.
int RunStoreTool(const std::string& dataDir, const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err) {
    const char* usage = "usage: spellframe store --data DIR list|get KEY|set KEY int|float|string VALUE|delete KEY\n";
    if (dataDir.empty() || args.empty()) {
        err << usage;
        return 2;
    }
    const std::string& verb = args[0];
    bool shapeOk = (verb == "list" && args.size() == 1) || (verb == "get" && args.size() == 2) ||
                   (verb == "delete" && args.size() == 2) || (verb == "set" && args.size() >= 3);
    if (!shapeOk) {
        err << usage;
        return 2;
    }
    if (verb == "list" || verb == "get") {
        // Reading touches nothing: no file is created, moved or changed, a game may be playing.
        std::string error;
        auto store = engine::SettingsStore::OpenReadOnly(dataDir, error);
        if (!store) {
            err << "spellframe store: cannot read the store in " << dataDir << " (" << error << ")\n";
            return 2;
        }
        if (verb == "list") {
            for (const auto& e : store->List())
                out << OneLine(e.key) << '\t' << e.type << '\t' << OneLine(e.value) << '\n';
            return 0;
        }
        for (const auto& e : store->List())
            if (e.key == args[1]) {
                // The bare value, without the escapes `list` uses, so a script gets the exact
                // text.
                out << e.value << '\n';
                return 0;
            }
        err << "spellframe store: no key '" << args[1] << "'\n";
        return 1;
    }

    // Both verbs left here have at least two words, as checked above.
    const std::string& key = args[1];
    if (key.empty()) {
        err << "spellframe store: a key cannot be empty\n";
        return 2;
    }
    std::error_code folderError;
    // The folder has to exist before DataFolderLock opens its file in it. The error_code form
    // keeps a filesystem failure from throwing.
    std::filesystem::create_directories(dataDir, folderError);
    // Declared before `store`, so it is destroyed after it: a lock that was obtained lasts through
    // Save() and until the store object is gone.
    DataFolderLock lock(dataDir);
    if (lock.GetState() == DataFolderLock::State::IN_USE) {
        err << "spellframe store: " << dataDir << " is in use by a running game; nothing was changed\n";
        return 1;
    }
    auto store = engine::SettingsStore::Open(dataDir);
    if (store->FilePath().empty()) {
        err << "spellframe store: the store in " << dataDir
            << " cannot be written (see the log above); "
               "nothing was changed\n";
        return 2;
    }
    if (verb == "delete") {
        // There is no test that the key exists, so deleting an absent one also exits with 0.
        store->DeleteKey(key);
        store->Save();
        return 0;
    }
    // set KEY TYPE VALUE (a string value may hold spaces: the rest of the words joined)
    if (args.size() < 4) {
        err << usage;
        return 2;
    }
    const std::string& type = args[2];
    std::string value = args[3];
    // The words are joined with single spaces: `set k string big red cat` stores "big red cat".
    // Number types use the joined text too, so `int 1 2` becomes "1 2" and is refused.
    for (size_t i = 4; i < args.size(); ++i) value += " " + args[i];
    if (type == "int") {
        int v = 0;
        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        // Trailing text such as "12a" and values that do not fit an int, such as 2147483648, are
        // refused.
        if (ec != std::errc{} || p != value.data() + value.size()) {
            err << "spellframe store: '" << value << "' is not a 32-bit integer\n";
            return 2;
        }
        store->SetInt(key, v);
    } else if (type == "float") {
        float v = 0;
        auto [p, ec] = engine::FloatFromChars(value.data(), value.data() + value.size(), v);
        // The isfinite test refuses "nan" and "inf", which parse as numbers.
        if (ec != std::errc{} || p != value.data() + value.size() || !std::isfinite(v)) {
            err << "spellframe store: '" << value << "' is not a number\n";
            return 2;
        }
        store->SetFloat(key, v);
    } else if (type == "string") {
        store->SetString(key, value);
    } else {
        err << usage;
        return 2;
    }
    // Each bad value has returned before this, so a refused `set` is never saved.
    store->Save();
    return 0;
}

}  // namespace spellframe
