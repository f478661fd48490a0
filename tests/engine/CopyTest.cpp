// Copies of a template: state carried over, references inside pointing into the copy.
#include <vector>

#include "EngineFixture.h"

using namespace engine;

namespace {

// Copies an object tree with SceneObject::Instantiate and checks what the copy's components hold.
// The fixture builds Template, Label and Icon, one below the other, with a Panel on the root that
// refers to things inside the tree and to one Part outside it. The tests compare the copy's
// references with what Find returns in the copy, and use Part's created count to tell when hooks
// ran.
struct Part : ComponentOf<Part> {
    int size = 0;
    // This count is copied like other state, so a copy starts from the template's number and its
    // own OnCreate adds one to that.
    int created = 0;
    void OnCreate() override { ++created; }
};

struct Panel : ComponentOf<Panel> {
    Ref<Part> label;               // inside the template
    Ref<SceneObject> icon;         // inside the template
    Ref<Part> outside;             // outside it
    std::vector<Ref<Part>> parts;  // inside
    float width = 100;
};

}  // namespace

class CopyTest : public EngineFixture {
protected:
    void SetUp() override {
        tmpl = scene.CreateObject("Template");
        panel = tmpl->AddComponent<Panel>();
        SceneObject* labelObj = scene.CreateObject("Label", tmpl);
        panel->label = labelObj->AddComponent<Part>();
        panel->icon = scene.CreateObject("Icon", labelObj);
        // The first entry is the same Part as label; the second is a new one on Icon, two levels
        // down.
        panel->parts = {panel->label, panel->icon->AddComponent<Part>()};
        other = scene.CreateObjectWith<Part>("Other");
        panel->outside = other;
        // 321 and the 7 below differ from the defaults 100 and 0, so a freshly built Panel or Part
        // could not pass for a copied one.
        panel->width = 321;
        panel->label->size = 7;
    }
    SceneObject* tmpl = nullptr;
    Panel* panel = nullptr;
    Part* other = nullptr;
};

TEST_F(CopyTest, CarriesStateAndPointsInnerReferencesIntoTheCopy) {
    SceneObject* parent = scene.CreateObject("Parent");
    SceneObject* copy = SceneObject::Instantiate(*tmpl, parent);
    Panel* p = copy->GetComponent<Panel>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_EQ(p->width, 321);
    // Addresses are compared, so a reference still pointing at the template's label would fail
    // even with equal contents.
    EXPECT_EQ(p->label.get(), copy->Find("Label")->GetComponent<Part>());
    EXPECT_EQ(p->label->size, 7);
    EXPECT_EQ(p->icon.get(), copy->Find("Label/Icon"));
    ASSERT_EQ(p->parts.size(), 2u);
    EXPECT_EQ(p->parts[1].get(), copy->Find("Label/Icon")->GetComponent<Part>());
    EXPECT_EQ(p->outside.get(), other);
    // The template is untouched; the copy's parts ran their own OnCreate once more.
    EXPECT_EQ(panel->label->Owner().Parent(), tmpl);
    EXPECT_EQ(p->label->created, panel->label->created + 1);
}

TEST_F(CopyTest, AHiddenTemplateGivesAHiddenCopyWithNoHooksRun) {
    tmpl->SetActive(false);
    SceneObject* copy = SceneObject::Instantiate(*tmpl, nullptr);
    const int before = panel->label->created;
    EXPECT_FALSE(copy->IsShown());
    // An equal count means the copied number was left alone; showing the copy below then runs the
    // hook that was held back.
    EXPECT_EQ(copy->Find("Label")->GetComponent<Part>()->created, before);
    copy->SetActive(true);
    EXPECT_EQ(copy->Find("Label")->GetComponent<Part>()->created, before + 1);
}
