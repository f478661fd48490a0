// The page's probe: `Module.ccall('spellframe_web_probe', 'string', ['string', 'string'], ...)`.
// It reads the scene as a script's selectors and properties do, so a test taps real objects at
// their places on the canvas, as a player does, and checks what they show.
#include "app/WebProbe.h"

#include <emscripten.h>

#include <string>

#include "app/driver/Driver.h"
#include "app/driver/Properties.h"
#include "app/driver/Script.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace spellframe {

namespace {

engine::Engine* g_engine = nullptr;
std::string g_answer;

/// "x,y" of the object's centre in screen pixels (origin top-left), or the property's value as
/// text; "" when the object is missing or inactive (or lacks the property).
std::string Probe(const std::string& selectorText, const std::string& property) {
    if (!g_engine) return "";
    auto selector = driver::ParseSelector(selectorText);
    if (!selector) return "";
    engine::SceneObject* object = driver::Resolve(g_engine->GetScene(), *selector);
    if (!object || !object->ActiveInHierarchy()) return "";
    if (property == "center") {
        auto* rt = object->GetComponent<engine::RectTransform>();
        if (!rt) return "";
        engine::Canvas* canvas = rt->RootCanvas();
        float scale = canvas ? canvas->ScaleFactor() : 1.f;
        engine::Vec2 c = rt->WorldCenter() * scale;
        return std::to_string(c.x) + "," + std::to_string(c.y);
    }
    std::string why;
    auto value = driver::ReadProperty(*object, property, why);
    return value ? value->ToString() : "";
}

}  // namespace

void SetWebProbeEngine(engine::Engine* engine) { g_engine = engine; }

}  // namespace spellframe

extern "C" EMSCRIPTEN_KEEPALIVE const char* spellframe_web_probe(const char* selector, const char* property) {
    spellframe::g_answer = spellframe::Probe(selector ? selector : "", property ? property : "");
    return spellframe::g_answer.c_str();
}
