// Fuzzes the play-script reader: any bytes read or refused, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/driver/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto result = spellframe::driver::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& c : result.script.commands)
        if (c.name.empty()) __builtin_trap();
    return 0;
}
