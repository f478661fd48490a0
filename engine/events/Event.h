// Static multicast events: `static inline engine::Event<int> OnCoinBalanceUpdated;`.
//
// The rules, all pinned by tests:
// - handlers run in the order they subscribed;
// - a handler unsubscribed while the event is being raised (by itself or another handler) is
//   skipped at once; a handler subscribed meanwhile is first called on the next raise;
// - a handler whose owner has been destroyed is skipped (and dropped);
// - subscribed twice means called twice; unsubscribing by owner and method removes the latest;
// - raising inside a handler is allowed up to a depth of 16, then refused with an error;
// - every call is wrapped: a handler that throws is logged and the next one still runs.
#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {

namespace detail {
/// Type-erased handle to a subscription, so Connection needs no template.
struct EventSlotBase {
    virtual ~EventSlotBase() = default;
    virtual void Disconnect(uint64_t id) = 0;
};
}  // namespace detail

/// One subscription; empty by default. Copyable; disconnecting twice is harmless.
class Connection {
public:
    Connection() = default;
    void Disconnect() {
        if (auto s = slots_.lock()) s->Disconnect(id_);
        slots_.reset();
    }
    bool IsConnected() const { return !slots_.expired() && id_ != 0; }

private:
    template <class...>
    friend class Event;
    Connection(std::weak_ptr<detail::EventSlotBase> s, uint64_t id) : slots_(std::move(s)), id_(id) {}
    std::weak_ptr<detail::EventSlotBase> slots_;
    uint64_t id_ = 0;
};

/// Disconnects when it goes out of scope. A copy of a component holding one starts empty.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : c_(std::move(c)) {}
    ScopedConnection(const ScopedConnection&) {}
    ScopedConnection& operator=(const ScopedConnection&) { return *this; }
    ScopedConnection& operator=(Connection c) {
        c_.Disconnect();
        c_ = std::move(c);
        return *this;
    }
    ~ScopedConnection() { c_.Disconnect(); }
    void Disconnect() { c_.Disconnect(); }
    bool IsConnected() const { return c_.IsConnected(); }

private:
    Connection c_;
};

template <class... Args>
class Event {
public:
    Event() : slots_(std::make_shared<Slots>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Subscribes a handler owned by `owner` (may be null: then it lives until unsubscribed).
    Connection Subscribe(const Tracked* owner, std::function<void(Args...)> handler) {
        return Add(owner, std::move(handler), {});
    }

    /// Subscribes `owner->method`; the handler is skipped once the owner is destroyed.
    template <class T>
    Connection Subscribe(T* owner, void (T::*method)(Args...)) {
        return Add(
            owner, [owner, method](Args... args) { (owner->*method)(args...); }, MethodKey(method));
    }

    void Unsubscribe(Connection& c) { c.Disconnect(); }
    /// Removes the latest subscription of `owner->method`, if any.
    template <class T>
    void Unsubscribe(T* owner, void (T::*method)(Args...)) {
        std::string key = MethodKey(method);
        const Tracked* address = owner;
        auto& list = slots_->handlers;
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (!it->removed && it->ownerAddress == address && it->method == key) {
                it->removed = true;
                slots_->dirty = true;
                break;
            }
        }
        Compact();
    }
    /// Removes every subscription of `owner`.
    void UnsubscribeAll(const Tracked* owner) {
        for (auto& h : slots_->handlers)
            if (h.ownerAddress == owner) h.removed = true;
        slots_->dirty = true;
        Compact();
    }

    /// Calls every live handler, in subscription order.
    void Raise(Args... args) {
        Slots& s = *slots_;
        if (s.depth >= kMaxDepth) {
            LogError(Format("Event<{}>: raised {} levels deep inside its own handlers; refused", sizeof...(Args),
                            kMaxDepth));
            return;
        }
        // Handlers added during this raise sit past `count` and wait for the next raise.
        std::shared_ptr<Slots> keep = slots_;
        size_t count = s.handlers.size();
        ++s.depth;
        for (size_t i = 0; i < count && i < s.handlers.size(); ++i) {
            if (s.handlers[i].removed) continue;
            if (s.handlers[i].hasOwner && !s.handlers[i].owner) {
                s.handlers[i].removed = true;
                s.dirty = true;
                continue;
            }
            // A deque keeps this handler where it is while handlers subscribe during the call, and
            // nothing is erased before the outermost raise ends.
            try {
                s.handlers[i].fn(args...);
            } catch (const std::exception& e) {
                LogError(Format("Event handler threw: {}", e.what()));
            } catch (...) {
                LogError("Event handler threw an unknown exception");
            }
        }
        --s.depth;
        Compact();
    }
    void operator()(Args... args) { Raise(std::move(args)...); }

    /// Live subscriptions (destroyed owners not counted).
    size_t HandlerCount() const {
        size_t n = 0;
        for (auto& h : slots_->handlers)
            if (!h.removed && (!h.hasOwner || h.owner)) ++n;
        return n;
    }
    bool HasHandlers() const { return HandlerCount() > 0; }
    void Clear() {
        for (auto& h : slots_->handlers) h.removed = true;
        slots_->dirty = true;
        Compact();
    }

private:
    static constexpr int kMaxDepth = 16;

    struct Handler {
        uint64_t id = 0;
        std::function<void(Args...)> fn;
        RefBase owner;
        bool hasOwner = false;
        const Tracked* ownerAddress = nullptr;
        std::string method;
        bool removed = false;
    };
    struct Slots : detail::EventSlotBase {
        std::deque<Handler> handlers;
        uint64_t nextId = 1;
        int depth = 0;
        bool dirty = false;
        void Disconnect(uint64_t id) override {
            for (auto& h : handlers)
                if (h.id == id) {
                    h.removed = true;
                    dirty = true;
                }
            if (depth == 0) Erase();
        }
        void Erase() {
            if (!dirty) return;
            std::erase_if(handlers, [](const Handler& h) { return h.removed; });
            dirty = false;
        }
    };

    template <class M>
    static std::string MethodKey(M method) {
        return std::string(reinterpret_cast<const char*>(&method), sizeof(method));
    }

    struct OwnerRef : RefBase {
        explicit OwnerRef(const Tracked* t) : RefBase(const_cast<Tracked*>(t)) {}
    };

    Connection Add(const Tracked* owner, std::function<void(Args...)> fn, std::string method) {
        Handler h;
        h.id = slots_->nextId++;
        h.fn = std::move(fn);
        if (owner) {
            h.owner = OwnerRef(owner);
            h.hasOwner = true;
        }
        h.ownerAddress = owner;
        h.method = std::move(method);
        slots_->handlers.push_back(std::move(h));
        return Connection(slots_, slots_->handlers.back().id);
    }
    void Compact() {
        if (slots_->depth == 0) slots_->Erase();
    }

    std::shared_ptr<Slots> slots_;
};

}  // namespace engine
