// The script driver: runs frames as a person's phone would and checks what the game shows.
#include "app/driver/Driver.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <utf8proc.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "app/driver/Properties.h"
#include "engine/core/FloatChars.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputDispatcher.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace spellframe::driver {
namespace {

// Slack for comparing float properties with decimal text: 0.1f widened to double is about
// 0.1000000015, not 0.1.
constexpr float kTolerance = 0.001f;

// Reads a whole text as a number. Leading spaces are skipped, so "1, 2" splits into two good parts
// in ToVector; anything left over after the number, a trailing space included, gives nullopt.
std::optional<double> ToNumber(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    double v = 0;
    auto [p, ec] = engine::FloatFromChars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || p != s.data() + s.size()) return std::nullopt;
    return v;
}

/// Splits "1,2,3" into numbers; nullopt when a part is not a number.
std::optional<std::vector<double>> ToVector(std::string_view s) {
    std::vector<double> out;
    while (true) {
        size_t comma = s.find(',');
        auto v = ToNumber(s.substr(0, comma));
        if (!v) return std::nullopt;
        out.push_back(*v);
        if (comma == std::string_view::npos) break;
        s = s.substr(comma + 1);
    }
    return out;
}

// The tolerance is applied so that the operators agree with each other: a value within 0.001 of
// `want` is EQ, LE and GE, and neither LT nor GT. Against 10, 10.0005 is equal and 10.002 is
// greater. CONTAINS has no meaning for numbers and gives false.
bool CompareNumbers(double found, double want, CompareOp op) {
    switch (op) {
        case CompareOp::EQ:
            return std::fabs(found - want) <= kTolerance;
        case CompareOp::NE:
            return std::fabs(found - want) > kTolerance;
        case CompareOp::LT:
            return found < want - kTolerance;
        case CompareOp::LE:
            return found <= want + kTolerance;
        case CompareOp::GT:
            return found > want + kTolerance;
        case CompareOp::GE:
            return found >= want - kTolerance;
        case CompareOp::CONTAINS:
            return false;
    }
    return false;
}

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

/// Compares a read property with the expected text; `error` is set when the expectation
/// cannot be read for that kind of property.
bool Compare(const PropertyValue& found, const std::string& want, CompareOp op, std::string& error) {
    using K = PropertyValue::Kind;
    // The kind of the property found, not the look of `want`, decides how the two are compared.
    // False with `error` empty means the values do not match; with `error` set, the expectation
    // itself could not be used, and Execute turns that into status 2.
    switch (found.kind) {
        case K::FLAG: {
            if (want != "true" && want != "false") {
                error = "a flag compares with true or false";
                return false;
            }
            bool w = want == "true";
            if (op == CompareOp::EQ) return found.flag == w;
            if (op == CompareOp::NE) return found.flag != w;
            error = "a flag compares with == or !=";
            return false;
        }
        case K::NUMBER: {
            auto w = ToNumber(want);
            if (!w || op == CompareOp::CONTAINS) {
                error = "expected a number";
                return false;
            }
            return CompareNumbers(found.v[0], *w, op);
        }
        case K::VECTOR: {
            auto w = ToVector(want);
            if (!w || static_cast<int>(w->size()) != found.components || op == CompareOp::CONTAINS) {
                error = fmt::format("expected {} numbers separated by ','", found.components);
                return false;
            }
            // Two vectors differ as soon as one component does, while every other operator must
            // hold for each component. So (1,5) against "2,3" is neither < nor >=: the second
            // component fails the one, the first fails the other.
            if (op == CompareOp::NE) {
                for (int i = 0; i < found.components; ++i)
                    if (CompareNumbers(found.v[i], (*w)[i], CompareOp::NE)) return true;
                return false;
            }
            for (int i = 0; i < found.components; ++i)
                if (!CompareNumbers(found.v[i], (*w)[i], op)) return false;
            return true;
        }
        case K::COLOR: {
            // Case is ignored. With "#ff0000" wanted, a found "#FF000080" is cut to "#FF0000" and
            // matches; a longer `want` is compared with its alpha.
            std::string f = Upper(found.text), w = Upper(want);
            if (w.size() == 7) f = f.substr(0, 7);  // #RRGGBB ignores alpha
            if (op == CompareOp::EQ) return f == w;
            if (op == CompareOp::NE) return f != w;
            error = "a colour compares with == or !=";
            return false;
        }
        case K::TEXT: {
            switch (op) {
                case CompareOp::EQ:
                    return found.text == want;
                case CompareOp::NE:
                    return found.text != want;
                case CompareOp::CONTAINS:
                    return found.text.find(want) != std::string::npos;
                default: {
                    // Ordering a text: as numbers when both read as numbers (a counter "1,010"
                    // reads without its group separators), else by code units.
                    std::string digits;
                    for (char c : found.text)
                        if (c != ',') digits += c;
                    // Only the found text loses its commas: "1,010" > "999" compares 1010 with 999
                    // and holds, though by code units '1' sorts before '9'. A `want` of "1,000"
                    // does not read as a number, so the texts are compared instead.
                    auto f = ToNumber(digits);
                    auto w = ToNumber(want);
                    if (f && w) return CompareNumbers(*f, *w, op);
                    int c = found.text.compare(want);
                    if (op == CompareOp::LT) return c < 0;
                    if (op == CompareOp::LE) return c <= 0;
                    if (op == CompareOp::GT) return c > 0;
                    return c >= 0;
                }
            }
        }
    }
    return false;
}

const char* OpText(CompareOp op) {
    switch (op) {
        case CompareOp::EQ:
            return "==";
        case CompareOp::NE:
            return "!=";
        case CompareOp::LT:
            return "<";
        case CompareOp::LE:
            return "<=";
        case CompareOp::GT:
            return ">";
        case CompareOp::GE:
            return ">=";
        case CompareOp::CONTAINS:
            return "~";
    }
    return "?";
}

/// The letters of a word as the pool deals them: composed (NFC), each grapheme cluster (a letter
/// with its combining marks) as its own string.
std::vector<std::string> Letters(const std::string& word) {
    std::vector<std::string> out;
    // utf8proc_NFC returns a buffer from malloc, or null for text it cannot read; then the word is
    // used as it stands. The copy into `text` must come before free(), which accepts null.
    utf8proc_uint8_t* composed = utf8proc_NFC(reinterpret_cast<const utf8proc_uint8_t*>(word.c_str()));
    std::string text = composed ? reinterpret_cast<const char*>(composed) : word;
    std::free(composed);
    utf8proc_int32_t previous = -1, state = 0;
    // An "e" with a combining acute accent is one code point by now and comes out as one string. A
    // mark that has no composed form stays with its letter, because no grapheme break lies between
    // them.
    for (size_t i = 0; i < text.size();) {
        utf8proc_int32_t cp = -1;
        utf8proc_ssize_t n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + i),
                                              static_cast<utf8proc_ssize_t>(text.size() - i), &cp);
        // A byte that does not decode still moves the loop on by one and, with `cp` negative,
        // becomes a string of its own.
        if (n <= 0) n = 1;
        if (out.empty() || previous < 0 || cp < 0 || utf8proc_grapheme_break_stateful(previous, cp, &state))
            out.emplace_back();
        out.back().append(text, i, static_cast<size_t>(n));
        previous = cp;
        i += static_cast<size_t>(n);
    }
    return out;
}

/// Matches in tree order, at most `limit` of them (the walk stops there).
void CollectMatches(engine::SceneObject& root, const std::string& name, size_t limit,
                    std::vector<engine::SceneObject*>& out) {
    // Looks below `root`, not at `root` itself. A child is added before its own descendants, so a
    // selector's index counts in that order. A match does not end the descent: an object of the
    // same name inside it counts as well.
    for (auto& child : root.Children()) {
        if (out.size() >= limit) return;
        if (child->Name() == name) out.push_back(child.get());
        CollectMatches(*child, name, limit, out);
    }
}

std::vector<engine::SceneObject*> MatchesBelow(engine::Scene& scene, engine::SceneObject* under,
                                               const std::string& name, size_t limit = SIZE_MAX) {
    std::vector<engine::SceneObject*> out;
    // Under an object only its descendants can match; without one, the scene's roots are
    // candidates too.
    if (under) {
        CollectMatches(*under, name, limit, out);
    } else {
        for (auto& root : scene.Roots()) {
            if (out.size() >= limit) break;
            if (root->Name() == name) out.push_back(root.get());
            CollectMatches(*root, name, limit, out);
        }
    }
    return out;
}

/// `text` as a JSON string, quotes included: quotes, backslashes and control characters escaped,
/// and a byte that is not UTF-8 shown as U+FFFD, so a dump stays valid JSON whatever the content holds.
std::string JsonString(const std::string& text) {
    // Without the replace handler, dump() throws on invalid UTF-8.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Writes the object and, by calling itself, its children, two spaces deeper per level. No newline
// follows the closing brace: the caller adds it, after a comma if more children come.
void DumpObject(engine::SceneObject& o, std::ostream& out, int depth) {
    std::string pad(depth * 2, ' ');
    out << pad << "{\"name\": " << JsonString(o.Name()) << ", \"shown\": " << (o.IsShown() ? "true" : "false")
        << ", \"active\": " << (o.ActiveInHierarchy() ? "true" : "false");
    std::string why;
    // Properties that cannot be read from the object are left out, and so is an empty sprite name.
    // Values are written as JSON strings, numbers and flags included.
    for (const char* p : {"text", "sprite", "color", "alpha", "interactable", "state", "anchoredPosition", "size"}) {
        auto v = ReadProperty(o, p, why);
        if (v && !(std::string(p) == "sprite" && v->text.empty()))
            out << ", \"" << p << "\": " << JsonString(v->ToString());
    }
    out << ", \"components\": [";
    bool first = true;
    for (auto& c : o.Components()) {
        out << (first ? "" : ", ") << JsonString(c->ClassName());
        first = false;
    }
    out << "]";
    if (o.ChildCount() > 0) {
        out << ", \"children\": [\n";
        for (int i = 0; i < o.ChildCount(); ++i) {
            DumpObject(*o.Child(i), out, depth + 1);
            out << (i + 1 < o.ChildCount() ? ",\n" : "\n");
        }
        out << pad << "]";
    }
    out << "}";
}

}  // namespace

// Each step is searched below the object the previous step picked, with no way back: if the first
// A has no B below it, A then B gives null even when a second A has one. A selector without steps
// gives null as well.
engine::SceneObject* Resolve(engine::Scene& scene, const Selector& selector) {
    engine::SceneObject* at = nullptr;
    for (const SelectorStep& step : selector.steps) {
        // Index 2 needs three matches, so the walk may stop after index + 1.
        auto matches = MatchesBelow(scene, at, step.name, static_cast<size_t>(step.index) + 1);
        if (step.index >= static_cast<int>(matches.size())) return nullptr;
        at = matches[step.index];
    }
    return at;
}

std::vector<engine::SceneObject*> ResolveAll(engine::Scene& scene, const Selector& selector) {
    if (selector.steps.empty()) return {};
    engine::SceneObject* at = nullptr;
    for (size_t i = 0; i + 1 < selector.steps.size(); ++i) {
        auto matches =
            MatchesBelow(scene, at, selector.steps[i].name, static_cast<size_t>(selector.steps[i].index) + 1);
        if (selector.steps[i].index >= static_cast<int>(matches.size())) return {};
        at = matches[selector.steps[i].index];
    }
    const SelectorStep& last = selector.steps.back();
    auto matches = MatchesBelow(scene, at, last.name);
    // Index 0 alone does not tell whether it was written, so the selector's text is searched for a
    // '['. Without one, all matches are returned; otherwise at most one.
    if (last.index == 0 && selector.text.find('[') == std::string::npos) return matches;
    if (last.index < static_cast<int>(matches.size())) return {matches[last.index]};
    return {};
}

Driver::Driver(engine::Engine& engine, InjectingPlatform& platform, GameProbe probe, bool windowed)
    : engine_(engine), platform_(platform), probe_(std::move(probe)), windowed_(windowed) {
    // Log lines and opened URLs from before the driver existed do not count for expect-log and
    // expect-opened.
    logMark_ = engine::LogHistory::Mark();
    openedMark_ = platform_.Opened().size();
}

void Driver::RunFrames(int count) { platform_.RunFrames(engine_, count); }

// Headless, `wait` steps its frames; in a window the game waits as in normal play: frames only
// when something is due.
void Driver::RunFor(double seconds) { engine_.RunFor(seconds); }

// Press and release are injected before the same frame, so one tap costs one frame.
void Driver::TapAtScreen(engine::Vec2 p) {
    platform_.Inject({engine::PlatformEvent::Kind::POINTER_DOWN, p, {}});
    platform_.Inject({engine::PlatformEvent::Kind::POINTER_UP, p, {}});
    RunFrames(1);
}

// Sends pointer events at the object's centre, as a finger would, instead of calling the object.
// Success tells only that the tap was sent, not that the object reacted to it.
Driver::Outcome Driver::TapObject(engine::SceneObject* o, const std::string& what) {
    if (!o) return {1, what + " to exist", "no such object"};
    if (!o->ActiveInHierarchy()) return {1, what + " active", "not active"};
    auto* rt = o->GetComponent<engine::RectTransform>();
    if (!rt) return {1, what + " with a rectangle", "no rectangle"};
    engine::Canvas* canvas = rt->RootCanvas();
    float scale = canvas ? canvas->ScaleFactor() : 1.f;
    // The centre is scaled from canvas units to screen pixels: (540, 960) at scale factor 0.5 is
    // tapped at (270, 480). Without a canvas the factor is 1.
    TapAtScreen(rt->WorldCenter() * scale);
    return {};
}

// Runs one command, chosen by its name. Status 0 lets the script go on, 1 means the game was not
// as expected, and 2 that the command could not be carried out as written. Selectors are resolved
// anew by each command, as frames run in between may have changed the scene.
Driver::Outcome Driver::Execute(const Command& c, std::ostream& out) {
    engine::Scene& scene = engine_.GetScene();
    const std::string& n = c.name;

    if (n == "tap") return TapObject(Resolve(scene, c.selector), c.selector.text);
    if (n == "tap-text" || n == "spell") {
        engine::SceneObject* root = Resolve(scene, c.selector);
        if (!root) return {1, c.selector.text + " to exist", "no such object"};
        // `tap-text` looks for its whole text on one object; `spell` taps one object per letter.
        std::vector<std::string> letters = n == "spell" ? Letters(c.text) : std::vector<std::string>{c.text};
        for (const std::string& letter : letters) {
            engine::SceneObject* hit = nullptr;
            // The search starts again for each letter, because the tap before it ran a frame and
            // may have changed the letters on show. A repeated letter thus taps whatever object
            // shows it at that moment. `root` itself is not a candidate.
            for (auto& child : root->Children()) {
                child->Visit(false, [&](engine::SceneObject* o) {
                    auto* t = o->GetComponent<engine::Text>();
                    // An object without a Text of its own is judged by a Text below it, so the
                    // match can be a button and not just its label.
                    if (!t) t = o->GetComponentInChildren<engine::Text>(true);
                    if (t && t->text == letter) hit = o;
                    return hit != nullptr;
                });
                if (hit) break;
            }
            if (!hit)
                return {1, fmt::format("an active object under {} showing \"{}\"", c.selector.text, letter), "none"};
            Outcome r = TapObject(hit, hit->Name());
            if (r.status) return r;
        }
        return {};
    }
    if (n == "tap-at") {
        engine::Vec2 p{static_cast<float>(c.number), static_cast<float>(c.number2)};
        TapAtScreen(engine::InputDispatcher::CanvasToScreen(scene, p));
        return {};
    }
    if (n == "drag") {
        engine::SceneObject* o = Resolve(scene, c.selector);
        if (!o || !o->ActiveInHierarchy())
            return {1, c.selector.text + " active", o ? "not active" : "no such object"};
        auto* rt = o->GetComponent<engine::RectTransform>();
        if (!rt) return {1, c.selector.text + " with a rectangle", "no rectangle"};
        engine::Canvas* canvas = rt->RootCanvas();
        float scale = canvas ? canvas->ScaleFactor() : 1.f;
        engine::Vec2 start = rt->WorldCenter() * scale;
        // The distance is in canvas units, like the centre: (100, 0) at scale factor 2 moves 200
        // pixels.
        engine::Vec2 delta = engine::Vec2{static_cast<float>(c.number), static_cast<float>(c.number2)} * scale;
        platform_.Inject({engine::PlatformEvent::Kind::POINTER_DOWN, start, {}});
        RunFrames(1);
        // Ten moves with a frame after each let the game follow the finger: a drag of 200 pixels
        // advances 20 at a time and has its full length before the release. The divisor is a float
        // because the integer i / 10 would stay 0 up to i = 9.
        for (int i = 1; i <= 10; ++i) {
            platform_.Inject({engine::PlatformEvent::Kind::POINTER_MOVE, start + delta * (i / 10.f), {}});
            RunFrames(1);
        }
        platform_.Inject({engine::PlatformEvent::Kind::POINTER_UP, start + delta, {}});
        RunFrames(1);
        return {};
    }
    if (n == "back") {
        platform_.Inject({engine::PlatformEvent::Kind::BACK_KEY, {}, {}});
        RunFrames(1);
        return {};
    }
    if (n == "key") {
        using Kind = engine::PlatformEvent::Kind;
        using Key = engine::PlatformEvent::Key;
        // Everything but the three named keys is typed as text. Escape gives the same event as the
        // `back` command.
        engine::PlatformEvent e{Kind::TEXT};
        if (c.text == "Escape") {
            e.kind = Kind::BACK_KEY;
        } else if (c.text == "Backspace" || c.text == "Enter") {
            e.kind = Kind::KEY;
            e.key = c.text == "Enter" ? Key::ENTER : Key::BACKSPACE;
        } else {
            e.text = c.text;
        }
        platform_.Inject(std::move(e));
        RunFrames(1);
        return {};
    }
    if (n == "wait") {
        RunFor(c.number);
        return {};
    }
    if (n == "frames") {
        RunFrames(static_cast<int>(c.number));
        return {};
    }
    if (n == "background") {
        platform_.Inject({engine::PlatformEvent::Kind::PAUSE, {}, {}});
        RunFrames(1);
        // The clock moves between the pause and the resume, with no frames run, so the time away
        // passes in one jump.
        engine_.GetClock().Advance(c.number);
        platform_.Inject({engine::PlatformEvent::Kind::RESUME, {}, {}});
        RunFrames(1);
        return {};
    }
    if (n == "quit") {
        // Only asks the engine to quit; Run sees the request after this command and ends the
        // script.
        engine_.Quit();
        return {};
    }
    if (n == "ads") {
        if (!probe_.setAds) return {2, "an ad simulator", "none in this build"};
        std::string error = probe_.setAds(c.text);
        if (!error.empty()) return {2, "ad settings", error};
        return {};
    }
    if (n == "store-set") {
        const std::string& key = c.words[0];
        const std::string& type = c.words[1];
        if (type == "int")
            engine_.Store().SetInt(key, static_cast<int>(*ToNumber(c.text)));
        else if (type == "float")
            engine_.Store().SetFloat(key, static_cast<float>(*ToNumber(c.text)));
        else
            engine_.Store().SetString(key, c.text);
        return {};
    }
    if (n == "expect") {
        engine::SceneObject* o = Resolve(scene, c.selector);
        if (!o) return {1, c.selector.text + " to exist", "no such object"};
        std::string why;
        auto found = ReadProperty(*o, c.property, why);
        if (!found) return {1, fmt::format("{} {}", c.selector.text, c.property), why};
        std::string want = c.text;
        // `@` followed by a selector stands for the same property of another object, read at this
        // moment. A lone "@" is compared as plain text.
        if (want.size() > 1 && want[0] == '@') {
            auto other = ParseSelector(want.substr(1));
            engine::SceneObject* o2 = other ? Resolve(scene, *other) : nullptr;
            if (!o2) return {1, want.substr(1) + " to exist", "no such object"};
            auto v2 = ReadProperty(*o2, c.property, why);
            if (!v2) return {1, fmt::format("{} {}", want.substr(1), c.property), why};
            want = v2->ToString();
        }
        std::string error;
        bool ok = Compare(*found, want, c.op, error);
        // Checked before `ok`: an expectation that cannot be compared, such as < on a flag, is
        // status 2 and not a failed one.
        if (!error.empty()) return {2, error, found->ToString()};
        if (!ok)
            return {1, fmt::format("{} {} {} {}", c.selector.text, c.property, OpText(c.op), want),
                    found->ToString()};
        return {};
    }
    if (n == "expect-count") {
        // Inactive objects are counted too, since matching goes by name alone. No match gives 0,
        // so a count of 0 checks that an object is absent.
        size_t count = ResolveAll(scene, c.selector).size();
        if (count != static_cast<size_t>(c.number))
            return {1, fmt::format("{} objects {}", static_cast<int>(c.number), c.selector.text),
                    std::to_string(count)};
        return {};
    }
    if (n == "expect-store") {
        const std::string& key = c.words[0];
        engine::SettingsStore& store = engine_.Store();
        engine::SettingsStore::Type type;
        bool has = store.GetType(key, type);
        // The text "absent" is reserved for a key that is missing; it is not compared with a
        // stored value.
        if (c.text == "absent") return has ? Outcome{1, key + " absent", "present"} : Outcome{};
        if (!has) return {1, key + " = " + c.text, "absent"};
        std::string found;
        bool ok = false;
        if (type == engine::SettingsStore::Type::STRING) {
            found = store.GetString(key);
            ok = found == c.text;
        } else {
            // Each kind converts to double on its own: a shared conditional would take an int
            // through float and lose its last digits (2147483647 read as 2147483648).
            double v = type == engine::SettingsStore::Type::INT ? static_cast<double>(store.GetInt(key))
                                                                : static_cast<double>(store.GetFloat(key));
            found =
                type == engine::SettingsStore::Type::INT ? std::to_string(store.GetInt(key)) : fmt::format("{}", v);
            auto want = ToNumber(c.text);
            ok = want && CompareNumbers(v, *want, CompareOp::EQ);
        }
        if (!ok) return {1, key + " = " + c.text, found};
        return {};
    }
    if (n == "expect-stack") {
        std::vector<std::string> stack = probe_.screenStack ? probe_.screenStack() : std::vector<std::string>{};
        std::string found;
        for (size_t i = 0; i < stack.size(); ++i) found += (i ? "," : "") + stack[i];
        // "-" stands for an empty stack, so a script can expect one; otherwise the names are
        // joined with commas and no spaces.
        if (found.empty()) found = "-";
        if (found != c.text) return {1, c.text, found};
        return {};
    }
    if (n == "expect-sounds") {
        // takeSounds hands over the sounds since its last call, so each expect-sounds uses them
        // up, whether it passes or not.
        std::vector<std::string> played = probe_.takeSounds ? probe_.takeSounds() : std::vector<std::string>{};
        std::string found;
        for (size_t i = 0; i < played.size(); ++i) found += (i ? " " : "") + played[i];
        if (found.empty()) found = "-";
        std::vector<std::string> want = c.words;
        bool subsequence = !want.empty() && want[0] == "~";
        if (subsequence) want.erase(want.begin());
        std::string wantText;
        for (size_t i = 0; i < want.size(); ++i) wantText += (i ? " " : "") + want[i];
        if (subsequence) {
            // The wanted sounds must come in this order, with others allowed in between. For
            // played "a b c d" and wanted "b d", `at` goes to 1 at b and to 2 at d, and the check
            // passes; wanted "d b" ends at 1 and fails.
            size_t at = 0;
            for (const std::string& p : played)
                if (at < want.size() && p == want[at]) ++at;
            if (at != want.size()) return {1, "~ " + wantText, found};
            return {};
        }
        if (wantText != found) return {1, wantText, found};
        return {};
    }
    if (n == "expect-music") {
        std::string found = probe_.musicState ? probe_.musicState() : "stopped";
        if (found != c.text) return {1, c.text, found};
        return {};
    }
    if (n == "expect-log") {
        auto lines = engine::LogHistory::Since(logMark_);
        // The mark moves on before the lines are searched, so a check uses up all lines so far,
        // passed or failed, even those after the match. The next expect-log sees only lines logged
        // later.
        logMark_ = engine::LogHistory::Mark();
        for (const auto& l : lines)
            if (c.words[0] == engine::LogLevelName(l.level) && l.text.find(c.text) != std::string::npos) return {};
        return {1, fmt::format("a {} line containing \"{}\"", c.words[0], c.text),
                fmt::format("{} lines, none matching", lines.size())};
    }
    if (n == "expect-opened") {
        const auto& opened = platform_.Opened();
        bool found = false;
        for (size_t i = openedMark_; i < opened.size(); ++i)
            if (opened[i].find(c.text) != std::string::npos) found = true;
        std::string list;
        for (size_t i = openedMark_; i < opened.size(); ++i) list += (list.empty() ? "" : " ") + opened[i];
        // As with the log, an opened URL counts for one check only, whether that passed or failed.
        openedMark_ = opened.size();
        if (!found) return {1, "a URL containing " + c.text, list.empty() ? "none opened" : list};
        return {};
    }
    if (n == "expect-app") {
        std::string found = platform_.IsInBackground() ? "background" : "foreground";
        if (found != c.text) return {1, c.text, found};
        return {};
    }
    if (n == "expect-time-scale") {
        float found = engine_.Time().timeScale;
        if (!CompareNumbers(found, c.number, CompareOp::EQ))
            return {1, fmt::format("{}", c.number), fmt::format("{}", found)};
        return {};
    }
    if (n == "dump") {
        engine::SceneObject* o = Resolve(scene, c.selector);
        if (!o) return {1, c.selector.text + " to exist", "no such object"};
        DumpObject(*o, out, 0);
        out << "\n";
        return {};
    }
    if (n == "screenshot") {
        if (!windowed_) {
            // Skipping counts as success, so one script can run both headless and in a window.
            engine::LogWarning("screenshot " + c.text + ": only with --window; skipped");
            return {};
        }
        if (!platform_.SaveScreenshot(c.text)) return {1, "a screenshot in " + c.text, "nothing saved"};
        return {};
    }
    return {2, "a known command", n};
}

// Stops at the first command that does not succeed, since later ones build on the state it should
// have left. Its line, source, and expected and found texts go to `err`, while `out` receives only
// dumps. The failing status becomes the return value.
int Driver::Run(const Script& script, std::ostream& out, std::ostream& err) {
    for (const Command& c : script.commands) {
        Outcome r = Execute(c, out);
        if (r.status != 0) {
            err << "line " << c.line << ": " << c.source << "\n  expected: " << r.expected
                << "\n  found:    " << r.found << "\n";
            return r.status;
        }
        // Asked after each command that succeeds, so once the game has quit the script ends with 0
        // and its remaining commands are not run.
        if (engine_.QuitRequested()) return 0;
    }
    return 0;
}

}  // namespace spellframe::driver
