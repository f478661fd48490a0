// Singleton: the first instance wins, duplicates remove their object, the accessor finds or makes one.
#include <gtest/gtest.h>

#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Engine.h"
#include "game/shell/Singleton.h"

namespace {

// Tests the singleton base with two component types: one runs the base's on-create step and so
// registers itself, the other replaces that step and can only be found by searching the scene.
// Each test makes instances on a bare headless engine and asks the accessor which one it returns.
// Destruction is finished by a step of the engine, so checks that an object is really gone come
// after Step().
struct Manager : Singleton<Manager> {
    int created = 0;
    void OnCreate() override {
        // The base step registers the instance and removes duplicates; an override that leaves it
        // out gets neither, as OwnStep shows.
        Singleton<Manager>::OnCreate();
        ++created;
    }
};

// Has an on-create step of its own in place of the base's: never registered on create.
struct OwnStep : Singleton<OwnStep> {
    void OnCreate() override {}
};

class SingletonTest : public ::testing::Test {
protected:
    // Declared before the engine, which is built on it, so it is also destroyed after it.
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform, [] {
                              engine::EngineOptions o;
                              o.loadPhrases = false;
                              return o;
                          }()};
    engine::Scene& scene = engine.GetScene();
    void Step() { platform.Step(engine); }
};

}  // namespace

TEST_F(SingletonTest, ASecondInstanceDestroysItsWholeObjectAndTheFirstStays) {
    Manager* first = scene.CreateObjectWith<Manager>("UIController");
    engine::SceneObject* dupObject = scene.CreateObject("Duplicate");
    engine::SceneObject* sibling = scene.CreateObject("Child", dupObject);
    dupObject->AddComponent<Manager>();
    EXPECT_TRUE(dupObject->IsDestroyed());
    EXPECT_EQ(Manager::Instance(), first);
    // A Ref turns empty once its object is gone, while the plain sibling pointer would dangle
    // after the step.
    engine::Ref<engine::SceneObject> gone = sibling;
    Step();
    EXPECT_FALSE(gone);
    EXPECT_EQ(Manager::Instance(), first);
}

TEST_F(SingletonTest, AnInstanceOnlyOnAHiddenObjectIsNotFoundAndAControllerIsMade) {
    engine::SceneObject* hidden = scene.CreateObject("Hidden");
    // Hidden before the component is added, so its on-create step does not register it.
    hidden->SetActive(false);
    Manager* unseen = hidden->AddComponent<Manager>();
    Manager* made = Manager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, unseen);
    EXPECT_EQ(made->Owner().Name(), "Controller");
    // The instance made by the accessor goes through the normal on-create step, once.
    EXPECT_EQ(made->created, 1);
    EXPECT_EQ(Manager::Instance(), made);
}

TEST_F(SingletonTest, ARegistrationWhoseComponentIsGoneCountsAsNone) {
    Manager* first = scene.CreateObjectWith<Manager>("A");
    EXPECT_EQ(Manager::Instance(), first);
    engine::SceneObject::Destroy(&first->Owner());
    // Finishes the destruction, so that B meets a stale registration and must not be taken for a
    // duplicate.
    Step();
    Manager* second = scene.CreateObjectWith<Manager>("B");
    EXPECT_EQ(Manager::Instance(), second);
    EXPECT_FALSE(second->Owner().IsDestroyed());
}

TEST_F(SingletonTest, ATypeWithItsOwnOnCreateIsFoundBySearchAndNeverRemovesDuplicates) {
    OwnStep* a = scene.CreateObjectWith<OwnStep>("A");
    OwnStep* b = scene.CreateObjectWith<OwnStep>("B");
    EXPECT_FALSE(OwnStep::instance);
    EXPECT_FALSE(b->Owner().IsDestroyed());
    // With nothing registered, the search settles on the first one made.
    EXPECT_EQ(OwnStep::Instance(), a);
}
