// A steady screen is laid out, built and handed to the engine's list without allocating: this
// binary counts every allocation.
#include <atomic>
#include <cstdlib>
#include <new>

#include "UIFixture.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/VerticalList.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Out of line: inlined into a caller's new/delete pair, GCC takes the malloc/free inside for a
// mismatch (-Wmismatched-new-delete at -O2).
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;

class Allocation : public UIFixture {};

TEST_F(Allocation, SteadyFramesOfTheUiAllocateNothing) {
    // A row of labelled buttons, a grid, a clipped list; one label changes every frame between
    // texts of one length, and the long font path is in every text command.
    SceneObject* row = Box("row", {0, 0, 900, 120});
    row->AddComponent<HorizontalLayoutGroup>()->spacing = 10;
    for (int i = 0; i < 6; ++i) {
        int clicks = 0;
        Button* b = MakeButton("b", {0, 0, 120, 100}, clicks, row);
        b->GetComponent<Image>()->sprite = "UI/a_rather_long_sprite_path_name";
        SceneObject* t = scene.CreateObject("txt", &b->Owner());
        t->AddComponent<RectTransform>()->Stretch();
        t->AddComponent<Text>()->text = "a label longer than the small string buffer";
    }
    VerticalListParts list = MakeVerticalList(scene, canvas, "list", {0, 200, 600, 600});
    for (int i = 0; i < 10; ++i) Box("r", {0, 0, 10, 90}, &list.content->Owner())->AddComponent<Image>();
    Text* changing = Box("changing", {0, 900, 600, 100})->AddComponent<Text>();

    DrawList engineList;
    auto frame = [&](int i) {
        changing->text = (i % 2) ? "first text of the same length" : "other text of the same length";
        ui.OnLayout();
        engineList.Clear();
        ui.OnDraw(engineList);
    };
    for (int i = 0; i < 5; ++i) frame(i);
    long before = g_allocations.load();
    for (int i = 5; i < 25; ++i) frame(i);
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_GT(engineList.commands.size(), 20u);
}
