// Delayed calls by name: the method table and the due queue.
#include "engine/time/DelayedCalls.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <map>
#include <typeindex>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"

namespace engine {

namespace {

// Maps method names to functions and fires scheduled calls when game time reaches them. Schedule
// resolves the name once and stores the function in a heap ordered by due time; RunDue moves the
// due entries to a separate firing list, then calls them one by one. Cancelling only marks an
// entry, in whichever list holds it, and marked heap entries are dropped as they surface or in an
// occasional sweep.
struct Invocable {
    std::type_index type;
    InvocableFn fn;
    InvocableMatch match;
};

// A function-local static is built on first use, which matters because ENGINE_INVOCABLE registers
// during static initialisation, whose order across source files is not fixed.
std::map<std::string, std::vector<Invocable>, std::less<>>& Table() {
    static std::map<std::string, std::vector<Invocable>, std::less<>> table;
    return table;
}

}  // namespace

bool RegisterInvocable(const std::type_info& type, const char* method, InvocableFn fn, InvocableMatch match) {
    Table()[method].push_back({std::type_index(type), fn, match});
    return true;
}

bool IsInvocable(const std::type_info& type, std::string_view method) {
    auto it = Table().find(method);
    if (it == Table().end()) return false;
    for (auto& inv : it->second)
        if (inv.type == std::type_index(type)) return true;
    return false;
}

// If a base and a derived class both register "Fire", a derived object gets the derived entry even
// when the base registered first. Without an exact entry, the first match in registration order is
// used.
InvocableFn FindInvocable(const Component& component, std::string_view method) {
    auto it = Table().find(method);
    if (it == Table().end()) return nullptr;
    // The class's own entry first, then one of a base class.
    for (auto& inv : it->second)
        if (inv.type == std::type_index(typeid(component))) return inv.fn;
    for (auto& inv : it->second)
        if (inv.match(component)) return inv.fn;
    return nullptr;
}

bool IsInvocable(const Component& component, std::string_view method) {
    return FindInvocable(component, method) != nullptr;
}

DelayedCalls::DelayedCalls(const GameTime& time) : time_(time) {}

// The standard heap keeps its greatest element in front, so ordering by "later" puts the earliest
// call there; of two calls due at 2.0, the lower seq comes first.
bool DelayedCalls::Later(const Entry& a, const Entry& b) {
    if (a.due != b.due) return a.due > b.due;
    return a.seq > b.seq;
}

bool DelayedCalls::Schedule(Component& target, std::string name, float delaySeconds) {
    InvocableFn fn = FindInvocable(target, name);
    if (!fn) {
        LogError(Format("{}.Invoke: no method \"{}\" is exposed by name (ENGINE_INVOCABLE); nothing scheduled",
                        target.ClassName(), name));
        return false;
    }
    Entry e;
    // A negative or NaN delay fails the comparison and counts as 0.
    e.due = time_.time + (delaySeconds > 0 ? delaySeconds : 0.0);
    e.seq = nextSeq_++;
    e.frame = time_.frameCount;
    e.target = &target;
    e.address = &target;
    e.fn = fn;
    e.name = std::move(name);
    heap_.push_back(std::move(e));
    std::push_heap(heap_.begin(), heap_.end(), Later);
    return true;
}

bool DelayedCalls::IsInvoking(const Component& target, std::string_view name) const {
    // The address alone could match a new component placed where a freed one was; the target check
    // rules out entries whose component is gone.
    for (auto* list : {&heap_, &firing_})
        for (auto& e : *list)
            if (!e.cancelled && e.address == &target && e.name == name && e.target) return true;
    return false;
}

bool DelayedCalls::IsInvoking(const Component& target) const {
    for (auto* list : {&heap_, &firing_})
        for (auto& e : *list)
            if (!e.cancelled && e.address == &target && e.target) return true;
    return false;
}

void DelayedCalls::Cancel(const Component& target, std::string_view name) {
    for (auto* list : {&heap_, &firing_})
        for (auto& e : *list)
            if (!e.cancelled && e.address == &target && e.name == name) {
                // Removing it from the middle would break the heap order, so it stays there,
                // marked. In firing_ the mark stops a call that an earlier one in the same batch
                // cancels.
                e.cancelled = true;
                if (list == &heap_) ++cancelledInHeap_;
            }
}

void DelayedCalls::Cancel(const Component& target) {
    for (auto* list : {&heap_, &firing_})
        for (auto& e : *list)
            if (!e.cancelled && e.address == &target) {
                e.cancelled = true;
                if (list == &heap_) ++cancelledInHeap_;
            }
}

void DelayedCalls::RunDue() {
    // Take the due list out before calling anyone: calls scheduled by these calls (even with a
    // zero delay) go to the heap and wait for a later frame.
    firing_.clear();
    std::vector<Entry> notYet;
    while (!heap_.empty() && heap_.front().due <= time_.time + kTimeEpsilon) {
        std::pop_heap(heap_.begin(), heap_.end(), Later);
        Entry e = std::move(heap_.back());
        heap_.pop_back();
        if (e.cancelled) {
            --cancelledInHeap_;
            continue;
        }
        if (e.frame >= time_.frameCount) {
            notYet.push_back(std::move(e));
            continue;
        }
        if (firing_.size() >= kMaxPerFrame) {
            LogWarning(
                Format("Delayed calls: more than {} due in one frame; the rest wait for the next", kMaxPerFrame));
            notYet.push_back(std::move(e));
            break;
        }
        firing_.push_back(std::move(e));
    }
    // Put back only after the loop: returned earlier, a due entry would surface again at once and
    // the loop would not end.
    for (auto& e : notYet) {
        heap_.push_back(std::move(e));
        std::push_heap(heap_.begin(), heap_.end(), Later);
    }
    for (size_t i = 0; i < firing_.size(); ++i) {
        // The reference survives a call that schedules more, because Schedule adds to heap_, not
        // firing_.
        Entry& e = firing_[i];
        Component* c = e.target.get();
        if (e.cancelled || !c || c->IsDestroyed()) continue;
        e.cancelled = true;  // it is no longer "invoking" while it runs
        try {
            e.fn(*c);
        } catch (const std::exception& ex) {
            LogError(Format("{}.{}: {}", c->ClassName(), e.name, ex.what()));
        } catch (...) {
            LogError(Format("{}.{}: unknown exception", c->ClassName(), e.name));
        }
    }
    firing_.clear();
    // Sweeps only when more than half the heap is marked: with 200 entries, 100 marked ones stay
    // and 101 trigger it.
    if (cancelledInHeap_ > 64 && cancelledInHeap_ * 2 > heap_.size()) {
        std::erase_if(heap_, [](const Entry& e) { return e.cancelled; });
        std::make_heap(heap_.begin(), heap_.end(), Later);
        cancelledInHeap_ = 0;
    }
}

double DelayedCalls::NextDueGameTime() const {
    double best = std::numeric_limits<double>::infinity();
    // The heap's front may be cancelled or have lost its target, so the whole list is scanned.
    for (auto& e : heap_)
        if (!e.cancelled && e.target && e.due < best) best = e.due;
    return best;
}

size_t DelayedCalls::Pending() const { return heap_.size() - cancelledInHeap_; }

}  // namespace engine
