// Scene objects: hook order on load, show, hide and destroy; the frame order; lookups.
#include <stdexcept>

#include "EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/time/Routine.h"

using namespace engine;

namespace {

// Shared by the hooks and scene builders below, which write to it without being handed a journal.
// The tests compare its entries as one string, so their order counts as much as their presence.
Journal journal;

// Writes "<tag>.<Hook>" for every hook.
class Probe : public ComponentOf<Probe> {
public:
    std::string tag;
    explicit Probe(std::string t = "") : tag(std::move(t)) {}

protected:
    void OnCreate() override { journal.Add(tag + ".create"); }
    void OnShow() override { journal.Add(tag + ".show"); }
    void OnStart() override { journal.Add(tag + ".start"); }
    void OnHide() override { journal.Add(tag + ".hide"); }
    void OnDestroy() override { journal.Add(tag + ".destroy"); }
};

// Writes "<tag>.attach" and "<tag>.create".
class AttachProbe : public ComponentOf<AttachProbe> {
public:
    // Must survive copying the component: the copy made by Instantiate is expected to write the
    // same tag.
    std::string tag;
    explicit AttachProbe(std::string t = "") : tag(std::move(t)) {}

protected:
    void OnAttach() override { journal.Add(tag + ".attach"); }
    void OnCreate() override { journal.Add(tag + ".create"); }
};

// Shows in which frames a component started and was updated, for tests where timing matters more
// than show and hide.
class Ticker : public ComponentOf<Ticker> {
public:
    std::string tag;
    // The default lets CreateObjectWith make one without arguments; the tag may be set afterwards,
    // as long as that is before the first frame.
    explicit Ticker(std::string t = "") : tag(std::move(t)) {}

protected:
    void OnStart() override { journal.Add(tag + ".start"); }
    void Update(float) override { journal.Add(tag + ".update"); }
};

// A second base ahead of the component base, so that the component lookups must move the
// pointer to reach it.
struct Listener {
    virtual ~Listener() = default;
    int heard = 0;
};
class Both : public Listener, public ComponentOf<Both> {};

class SceneHooks : public EngineFixture {
protected:
    // The journal outlives each test, so entries of the previous one are dropped here.
    void SetUp() override { journal.Clear(); }
};

}  // namespace

TEST_F(SceneHooks, SceneLoadRunsEachPhaseForAllActiveObjectsInTreeOrder) {
    // Only stores the builder; it runs inside LoadSceneNow below.
    engine.RegisterScene("Test", [](Scene& s) {
        SceneObject* a = s.CreateObject("A");
        a->AddComponent<Probe>("a1");
        a->AddComponent<Probe>("a2");
        // Created before B but below A, so it tells tree order from a walk over the roots alone: c
        // comes after a2 and before b.
        SceneObject* child = s.CreateObject("Child", a);
        child->AddComponent<Probe>("c");
        SceneObject* hidden = s.CreateObject("Hidden");
        hidden->AddComponent<Probe>("h");
        // Hidden after its probe was added, and still no hook of "h" appears, because hooks wait
        // until the whole scene is built.
        hidden->SetActive(false);
        s.CreateObject("B")->AddComponent<Probe>("b");
    });
    engine.Scenes().LoadSceneNow("Test");
    // Each phase ends for all objects before the next begins, so a show hook can rely on every
    // active object having been created.
    EXPECT_EQ(journal.Joined(),
              "a1.create a2.create c.create b.create a1.show a2.show c.show b.show "
              "a1.start a2.start c.start b.start");
}

TEST_F(SceneHooks, AttachRunsAtOnceOnHiddenObjectsDuringABuildAndForEachCopy) {
    engine.RegisterScene("Test", [](Scene& s) {
        s.CreateObject("A")->AddComponent<AttachProbe>("a");
        SceneObject* hidden = s.CreateObject("Hidden");
        // Hidden before the component is added, so attaching is seen not to depend on being
        // active.
        hidden->SetActive(false);
        hidden->AddComponent<AttachProbe>("h");
        journal.Add("built");
    });
    engine.Scenes().LoadSceneNow("Test");
    // "built" separates the two moments: attach runs inside AddComponent, create after the builder
    // has returned.
    EXPECT_EQ(journal.Joined(), "a.attach h.attach built a.create");
    journal.Clear();
    // The copy of a hidden object is hidden as well, so it is attached but not created.
    SceneObject::Instantiate(*scene.FindObject("Hidden"), nullptr);
    EXPECT_EQ(journal.Joined(), "h.attach");
}

TEST_F(SceneHooks, ShowingLaterCreatesAndShowsAtOnceAndStartsBeforeTheNextUpdate) {
    SceneObject* panel = scene.CreateObject("Panel");
    panel->SetActive(false);
    // Active by its own flag, but the hidden parent keeps its components asleep.
    SceneObject* child = scene.CreateObject("Child", panel);
    child->AddComponent<Probe>("p");
    child->AddComponent<Ticker>("t");
    Step();
    EXPECT_EQ(journal.Joined(), "");

    panel->SetActive(true);
    // Create and show run inside SetActive. Start is left for the next frame, and so nothing of
    // the ticker shows yet.
    EXPECT_EQ(journal.Joined(), "p.create p.show");
    journal.Clear();
    Step();
    EXPECT_EQ(journal.Joined(), "p.start t.start t.update");

    journal.Clear();
    // Create and start run once in a component's life, so hiding and showing again repeats
    // neither.
    panel->SetActive(false);
    panel->SetActive(true);
    Step();
    EXPECT_EQ(journal.Joined(), "p.hide p.show t.update");
}

TEST_F(SceneHooks, DestroyWaitsForTheFrameEndAndThenHidesAndDestroys) {
    SceneObject* o = scene.CreateObject("Doomed");
    o->AddComponent<Probe>("d");
    SceneObject* child = scene.CreateObject("Kid", o);
    // Follows the object without keeping it alive: it tests false once the object is gone.
    Ref<SceneObject> ref = child;
    Step();
    journal.Clear();

    size_t before = scene.ObjectCount();
    SceneObject::Destroy(o);
    // The mark is set at once and covers the children, while count, lookup and hooks stay as they
    // were until the frame ends.
    EXPECT_TRUE(o->IsDestroyed());
    EXPECT_TRUE(child->IsDestroyed());
    EXPECT_EQ(scene.ObjectCount(), before);
    EXPECT_EQ(scene.FindByPath("Doomed/Kid"), child);
    EXPECT_EQ(journal.Joined(), "");
    Step();
    EXPECT_EQ(journal.Joined(), "d.hide d.destroy");
    // Two fewer, the object and its child.
    EXPECT_EQ(scene.ObjectCount(), before - 2);
    EXPECT_FALSE(ref);
}

TEST_F(SceneHooks, OneFrameRunsItsStepsInTheWrittenOrder) {
    // Input, pending start, fixed, update, delayed calls, routines, draw, end of frame, destroy.
    struct Order : ComponentOf<Order> {
        // Not a hook: it is reached by name through Invoke, which is why it is registered below.
        void Tick() { journal.Add("delayed"); }
        void OnStart() override { journal.Add("start"); }
        void FixedUpdate() override { journal.Add("fixed"); }
        SceneObject* victim = nullptr;
        void Update(float) override {
            journal.Add("update");
            // Asked for in the middle of the frame, yet "destroy" is expected as the last entry.
            SceneObject::Destroy(victim);
        }
    };
    struct Victim : ComponentOf<Victim> {
        void OnDestroy() override { journal.Add("destroy"); }
    };
    struct Drawer : FrameSystem {
        void OnInput(std::span<const PlatformEvent>) override { journal.Add("input"); }
        void OnAnimate(float, float) override { journal.Add("animate"); }
        void OnLayout() override { journal.Add("layout"); }
        void OnDraw(DrawList&) override { journal.Add("draw"); }
    } drawer;
    engine.AddSystem(&drawer);
    // A static initialiser runs once per process, so repeating the test does not register the
    // method again. The first lambda makes the call; the second tells whether a component is of
    // this type.
    static bool registered = RegisterInvocable(
        typeid(Order), "Tick", [](Component& c) { static_cast<Order&>(c).Tick(); },
        [](const Component& c) { return dynamic_cast<const Order*>(&c) != nullptr; });
    (void)registered;

    Order* order = scene.CreateObjectWith<Order>("O");
    order->victim = &scene.CreateObjectWith<Victim>("V")->Owner();
    // A delay of 0 still waits for the delayed-call step of the coming frame and does not run
    // here.
    order->Invoke("Tick", 0);
    order->StartRoutine([]() -> Routine {
        // Without this wait "routine" would be written by StartRoutine, before the frame begins.
        co_await NextFrame();
        journal.Add("routine");
        co_await EndOfFrame();
        journal.Add("endOfFrame");
    }());
    platform.PushTap({1, 1});
    // 0.02 s is one fixed step, so "fixed" appears once.
    Step(1, 0.02);
    // The engine was given the address of a local, which must be taken out before the local goes
    // out of scope.
    engine.RemoveSystem(&drawer);
    EXPECT_EQ(journal.Joined(), "input start fixed update delayed routine animate layout draw endOfFrame destroy");
}

TEST_F(SceneHooks, AThrowingHookIsLoggedWithClassAndHookAndTheFrameGoesOn) {
    struct Thrower : ComponentOf<Thrower> {
        void OnShow() override { throw std::runtime_error("bad show"); }
        void Update(float) override { throw std::runtime_error("bad update"); }
    };
    LogCapture log;
    scene.CreateObjectWith<Thrower>("T");
    // Created after the thrower, so its update shows that the exception did not end the work of
    // the frame.
    scene.CreateObjectWith<Ticker>("After")->tag = "after";
    Step();
    EXPECT_EQ(log.Count(LogLevel::ERROR, "Thrower.OnShow: bad show"), 1u);
    EXPECT_EQ(log.Count(LogLevel::ERROR, "Thrower.Update: bad update"), 1u);
    EXPECT_NE(journal.Joined().find("after.update"), std::string::npos);
}

TEST_F(SceneHooks, LoadingASceneReplacesEverythingButThePersistentRoot) {
    engine.RegisterScene("One", [](Scene& s) { s.CreateObject("FromOne")->AddComponent<Probe>("one"); });
    engine.RegisterScene("Two", [](Scene& s) { s.CreateObject("FromTwo")->AddComponent<Probe>("two"); });
    engine.Scenes().LoadSceneNow("One");
    // Placed under the persistent root, which is what carries it over the scene change.
    SceneObject* overlay = scene.CreateObject("Overlay", &scene.PersistentRoot());
    journal.Clear();

    // A request that is carried out at the end of the next frame, unlike LoadSceneNow.
    engine.LoadScene("Two");
    EXPECT_NE(scene.FindByPath("FromOne"), nullptr);  // not before the frame ends
    Step();
    // Within a single step the old scene is hidden and destroyed before any object of the new one
    // is created, and the new one is also started.
    EXPECT_EQ(journal.Joined(), "one.hide one.destroy two.create two.show two.start");
    EXPECT_EQ(scene.FindByPath("FromOne"), nullptr);
    EXPECT_EQ(scene.FindByPath("PersistentRoot/Overlay"), overlay);
    // The persistent root stays last among the roots, after those of the new scene.
    EXPECT_EQ(scene.Roots().back().get(), &scene.PersistentRoot());
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Two");
}

TEST_F(SceneHooks, LookupsSeeOnlyActiveObjectsUnlessAsked) {
    SceneObject* hidden = scene.CreateObject("Hidden");
    hidden->SetActive(false);
    // Active by its own flag and inactive only through its parent; the lookup must take both into
    // account.
    Probe* inHidden = scene.CreateObject("Deep", hidden)->AddComponent<Probe>("x");
    EXPECT_EQ(scene.FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Probe>(true), inHidden);
    EXPECT_EQ(hidden->FindDescendant("Deep"), &inHidden->Owner());
    Probe* shown = scene.CreateObjectWith<Probe>("Shown");
    EXPECT_EQ(scene.FindObjectOfType<Probe>(), shown);
    EXPECT_EQ(scene.FindObjectsOfType<Probe>(true).size(), 2u);
}

TEST_F(SceneHooks, TypeLookupsAnswerAsDynamicCastForEveryObjectOfAType) {
    // The answer for a type is remembered after its first lookup: later objects of the same type
    // must still get their own pointers, through a base at an offset too.
    for (int i = 0; i < 3; ++i) {
        SceneObject* o = scene.CreateObject("Object");
        o->AddComponent<Probe>("p");
        Both* both = o->AddComponent<Both>();
        EXPECT_EQ(o->GetComponent<Both>(), both);
        // The expected pointer comes from the compiler's own cast, which applies the offset
        // between the bases.
        EXPECT_EQ(o->GetComponent<Listener>(), static_cast<Listener*>(both));
        // Both components match the common base, and the one added first is returned.
        EXPECT_EQ(o->GetComponent<Component>(), o->GetComponent<Probe>());
        // A type that is not there must go on giving null in the later rounds too.
        EXPECT_EQ(o->GetComponent<Ticker>(), nullptr);
        EXPECT_EQ(static_cast<const SceneObject*>(o)->GetComponent<const Listener>(), static_cast<Listener*>(both));
    }
    EXPECT_EQ(scene.FindObjectsOfType<Listener>().size(), 3u);
}

TEST_F(SceneHooks, SiblingOrderMovesAndReparentingRunsHooks) {
    SceneObject* parent = scene.CreateObject("P");
    SceneObject* a = scene.CreateObject("A", parent);
    SceneObject* b = scene.CreateObject("B", parent);
    SceneObject* c = scene.CreateObject("C", parent);
    // The order is now B, C, A; moving C to index 0 then makes it C, B, A, which leaves A at index
    // 2.
    a->SetAsLastSibling();
    EXPECT_EQ(parent->Child(0), b);
    EXPECT_EQ(parent->Child(2), a);
    c->SetSiblingIndex(0);
    EXPECT_EQ(parent->Child(0), c);
    EXPECT_EQ(a->SiblingIndex(), 2);

    SceneObject* off = scene.CreateObject("Off");
    off->SetActive(false);
    a->AddComponent<Probe>("a");
    journal.Clear();
    // Moving an active object under a hidden parent hides it just as SetActive would, without
    // destroying its components.
    a->SetParent(off);
    EXPECT_EQ(journal.Joined(), "a.hide");
    EXPECT_EQ(a->Parent(), off);
    EXPECT_EQ(parent->ChildCount(), 2);
}
