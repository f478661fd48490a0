// Event<Args...>: order, changes during a raise, dead owners, duplicates, throwing handlers.
#include <stdexcept>

#include "EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/events/Event.h"

using namespace engine;

namespace {

// Raises an Event<int> by hand and reads from a journal which handlers ran, in which order and
// with which value. Each Listener writes its tag followed by the value, so "b1" means that
// listener b received 1. Handlers are either methods bound to a Listener, which end with that
// component, or lambdas with a null owner, which are removed through their connection.
struct Listener : ComponentOf<Listener> {
    Journal* j = nullptr;
    std::string tag;
    void OnValue(int v) { j->Add(std::string(tag).append(std::to_string(v))); }
};

}  // namespace

class EventTest : public EngineFixture {
protected:
    Event<int> event;
    Journal j;
    Listener* Make(std::string tag) {
        Listener* l = scene.CreateObjectWith<Listener>(tag);
        // Must be set before the first raise, because OnValue uses the pointer without checking
        // it.
        l->j = &j;
        l->tag = tag;
        return l;
    }
};

TEST_F(EventTest, HandlersRunInSubscriptionOrderAndTwiceMeansTwice) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    // b subscribes before a although a was made first, so the result shows subscription order and
    // not creation order.
    event.Subscribe(b, &Listener::OnValue);
    event.Subscribe(a, &Listener::OnValue);
    event.Subscribe(b, &Listener::OnValue);
    event.Raise(1);
    EXPECT_EQ(j.Joined(), "b1 a1 b1");
    event.Unsubscribe(b, &Listener::OnValue);  // the latest one
    j.Clear();
    event.Raise(2);
    EXPECT_EQ(j.Joined(), "b2 a2");
}

TEST_F(EventTest, ChangesDuringARaise) {
    // a unsubscribes c (skipped at once) and subscribes d (called from the next raise).
    Listener* d = Make("d");
    // Declared ahead of the handler that captures it by reference, and filled in further down,
    // before the first raise.
    Connection toC;
    event.Subscribe(nullptr, [&](int v) {
        j.Add(std::string("a").append(std::to_string(v)));
        toC.Disconnect();
        // Runs in both raises, so d is subscribed twice by the end. The second raise still gives a
        // single "d2", as the newer subscription has to wait for a later raise.
        event.Subscribe(d, &Listener::OnValue);
    });
    Connection self;
    self = event.Subscribe(nullptr, [&](int v) {
        j.Add(std::string("b").append(std::to_string(v)));
        // The handler removes itself while it is running; the raise must carry on past the removed
        // entry.
        self.Disconnect();
    });
    toC = event.Subscribe(nullptr, [&](int v) { j.Add(std::string("c").append(std::to_string(v))); });
    event.Raise(1);
    EXPECT_EQ(j.Joined(), "a1 b1");
    j.Clear();
    event.Raise(2);
    EXPECT_EQ(j.Joined(), "a2 d2");
}

TEST_F(EventTest, HandlersOfDestroyedOwnersAreSkipped) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    event.Subscribe(a, &Listener::OnValue);
    event.Subscribe(b, &Listener::OnValue);
    SceneObject::Destroy(a);
    Step();
    event.Raise(3);
    EXPECT_EQ(j.Joined(), "b3");
    // The destroyed owner's handler is not merely skipped but no longer counted.
    EXPECT_EQ(event.HandlerCount(), 1u);
}

TEST_F(EventTest, AThrowingHandlerIsLoggedAndTheNextStillRuns) {
    LogCapture log;
    event.Subscribe(nullptr, [](int) { throw std::runtime_error("bad handler"); });
    event.Subscribe(Make("z"), &Listener::OnValue);
    event.Raise(4);
    // Raise must not let the exception out, or the test would end here before z is checked.
    EXPECT_EQ(log.Count(LogLevel::ERROR, "bad handler"), 1u);
    EXPECT_EQ(j.Joined(), "z4");
}

TEST_F(EventTest, ScopedConnectionDisconnectsAtScopeEnd) {
    {
        ScopedConnection c =
            event.Subscribe(nullptr, [&](int v) { j.Add(std::string("s").append(std::to_string(v))); });
        event.Raise(1);
    }
    event.Raise(2);
    EXPECT_EQ(j.Joined(), "s1");
}
