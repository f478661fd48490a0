// Reads the properties a script can check, as text, from an object's own widgets.
#pragma once

#include <optional>
#include <string>

namespace engine {
class SceneObject;
}

namespace spellframe::driver {

/// A property's value as the driver compares it: a flag, a number, a vector, or text.
struct PropertyValue {
    enum class Kind { FLAG, NUMBER, VECTOR, TEXT, COLOR };
    Kind kind = Kind::TEXT;
    bool flag = false;
    float v[4] = {0, 0, 0, 0};
    int components = 0;  ///< for NUMBER 1, VECTOR 2 to 4
    std::string text;    ///< TEXT, and COLOR as #RRGGBBAA

    std::string ToString() const;
};

/// The property of `object`, or nullopt with `why` when the object lacks the widget that holds it.
std::optional<PropertyValue> ReadProperty(engine::SceneObject& object, const std::string& property, std::string& why);

}  // namespace spellframe::driver
