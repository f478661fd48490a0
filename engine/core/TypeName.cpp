// Readable class names for logs, demangled once per type.
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine {

std::string ShortTypeName(const std::type_info& type) {
    // The lock covers both lookup and insertion, so threads can share the cache; callers get a
    // copy of the name.
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::string> cache;
    std::lock_guard lock(mutex);
    auto it = cache.find(type);
    if (it != cache.end()) return it->second;
    int status = 0;
    // The demangler allocates the buffer with malloc, hence the free below; on failure the raw
    // name is used instead.
    char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = status == 0 && raw ? raw : type.name();
    std::free(raw);
    // Drop namespaces outside template arguments: "engine::Foo<game::Bar>" -> "Foo<game::Bar>".
    size_t cut = 0;
    // For "engine::Foo<game::Bar>", `cut` becomes 8 after "engine::"; the '<' then raises the
    // depth to 1, so the "::" inside is ignored.
    int depth = 0;
    for (size_t i = 0; i + 1 < full.size(); ++i) {
        if (full[i] == '<')
            ++depth;
        else if (full[i] == '>')
            --depth;
        else if (depth == 0 && full[i] == ':' && full[i + 1] == ':')
            cut = i + 2;
    }
    std::string name = full.substr(cut);
    cache.emplace(type, name);
    return name;
}

}  // namespace engine
