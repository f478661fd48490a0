/*
 * Tracks files that have yet to land, in one process-wide state shared by all the functions here.
 * Paths given to Expect stay in the set until IsOnTheWay finds the file on disk and removes it.
 * Want passes a path straight to the listener, if one is set, without consulting the set.
 */
#include "engine/io/ArrivingContent.h"

#include <filesystem>
#include <set>

namespace engine::arriving {

namespace {

struct State {
    std::set<std::string, std::less<>> expected;
    std::function<void(const std::string&)> listener;
};

State& Get() {
    static State state;
    return state;
}

}  // namespace

void Expect(const std::vector<std::string>& files) {
    auto& s = Get();
    s.expected.insert(files.begin(), files.end());
}

bool IsOnTheWay(const std::string& file) {
    auto& s = Get();
    if (s.expected.empty()) return false;
    auto it = s.expected.find(file);
    if (it == s.expected.end()) return false;
    std::error_code ec;
    // The error_code overload does not throw; a failed check counts as not landed yet.
    if (!std::filesystem::exists(file, ec)) return true;
    // Once removed, the file is answered for without another disk check.
    s.expected.erase(it);
    return false;
}

void Want(const std::string& file) {
    auto& s = Get();
    if (s.listener) s.listener(file);
}

void SetWantListener(std::function<void(const std::string&)> listener) { Get().listener = std::move(listener); }

void Reset() {
    Get().expected.clear();
    Get().listener = nullptr;
}

}  // namespace engine::arriving
