// dynamic_cast for the lookups that run every frame (components by type).
//
// libstdc++'s dynamic_cast compares type names with strcmp on its way up the hierarchy; here the
// answer is worked out once per most-derived type and remembered as the offset from the pointer
// given to the one returned, which is the same for every object of that type.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

/// Same result as dynamic_cast<To*>(p). Main thread only (the table is not locked).
template <class To, class From>
To* CachedCast(From* p) {
    static_assert(std::is_polymorphic_v<From>, "CachedCast: the source must be polymorphic");
    if (!p) return nullptr;
    if constexpr (std::is_base_of_v<To, From>) {
        return p;
    } else {
        struct Entry {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = 0;
            bool castable = false;
        };
        static std::array<Entry, 256> table;
        const std::type_info* type = &typeid(*p);
        const size_t mask = table.size() - 1;
        size_t h = (reinterpret_cast<uintptr_t>(type) >> 4) & mask;
        for (size_t probes = 0; probes < table.size(); ++probes, h = (h + 1) & mask) {
            Entry& e = table[h];
            if (e.type == type) {
                if (!e.castable) return nullptr;
                using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
                return reinterpret_cast<To*>(reinterpret_cast<Byte*>(p) + e.offset);
            }
            if (!e.type) {
                To* t = dynamic_cast<To*>(p);
                e.type = type;
                e.castable = t != nullptr;
                if (t) e.offset = reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(p);
                return t;
            }
        }
        return dynamic_cast<To*>(p);  // a full table: more types than any game has
    }
}

}  // namespace engine
