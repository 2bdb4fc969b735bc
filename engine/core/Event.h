#pragma once
#include <cstdint>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/EngineObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectSlots.h"

/// Token returned by Event::Add; 0 is never handed out.
using EventToken = uint64_t;

/// Multicast event. Adding or removing handlers while it fires is safe: new
/// handlers wait for the next Raise, removed ones are skipped at once. A handler
/// that throws is logged and the others still run.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    /// A lambda that captures an object must be removed before that object dies.
    EventToken Add(Handler handler) { return AddEntry(std::move(handler), nullptr, {}, {}); }

    /// Adds `object->method(args...)`; Remove(object, method) takes it off again. A scene
    /// object or component is held by its handle: once destroyed it is never called, and it
    /// is dropped at the next raise or removal.
    template <class C> EventToken Add(C* object, void (C::*method)(Args...)) {
        ObjectSlots::Handle handle;
        if constexpr (std::is_base_of_v<EngineObject, C>) {
            if (!object) return 0;
            handle = static_cast<const EngineObject*>(object)->handle();
            if (handle.slot == 0) return 0;  // already destroyed
        }
        // The raw pointer is only followed while the handle (when there is one) says it lives.
        return AddEntry([object, method](Args... args) { (object->*method)(args...); }, object,
                        MethodKey(method), handle);
    }

    void Remove(EventToken token) {
        for (Entry& e : mEntries)
            if (e.token == token) Kill(e);
        CompactIfIdle();
    }

    template <class C> void Remove(C* object, void (C::*method)(Args...)) {
        const Key key = MethodKey(method);
        // Like multicast delegates: one removal takes off the most recent match.
        for (auto it = mEntries.rbegin(); it != mEntries.rend(); ++it) {
            if (DropIfDead(*it)) continue;  // a new object may live at a dead one's address
            if (it->token != 0 && it->object == object && it->key == key) {
                Kill(*it);
                break;
            }
        }
        CompactIfIdle();
    }

    void RemoveAll() {
        for (Entry& e : mEntries)
            Kill(e);
        CompactIfIdle();
    }

    bool HasListeners() const { return ListenerCount() > 0; }
    /// Destroyed subscribers held by handle no longer count.
    size_t ListenerCount() const {
        if (mHeldCount == 0) return mLiveCount;
        size_t n = 0;
        for (const Entry& e : mEntries)
            if (e.token != 0 && !IsDead(e)) ++n;
        return n;
    }

    void Raise(Args... args) {
        ++mDepth;
        const size_t count = mEntries.size();  // handlers added meanwhile wait for the next raise
        for (size_t i = 0; i < count; ++i) {
            if (mEntries[i].token == 0 || DropIfDead(mEntries[i])) continue;
            // By reference: a deque keeps elements in place while handlers are added,
            // and removed entries are only erased once no raise is running.
            const Handler& handler = mEntries[i].handler;
            try {
                handler(args...);
            } catch (const std::exception& ex) {
                Log::Error("[Event] handler threw: {}", ex.what());
            } catch (...) {
                Log::Error("[Event] handler threw a non-standard exception");
            }
        }
        --mDepth;
        CompactIfIdle();
    }

    void operator()(Args... args) { Raise(args...); }

private:
    using Key = std::vector<unsigned char>;

    struct Entry {
        Handler handler;
        EventToken token = 0;  // 0 = removed
        const void* object = nullptr;
        Key key;
        ObjectSlots::Handle handle;  // slot 0: not held by handle
    };

    static bool IsDead(const Entry& e) {
        return e.handle.slot != 0 && !ObjectSlots::Find(e.handle.slot, e.handle.generation);
    }
    bool DropIfDead(Entry& e) {
        if (e.token == 0 || !IsDead(e)) return false;
        Kill(e);
        return true;
    }

    template <class M> static Key MethodKey(M method) {
        Key key(sizeof(M));
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    EventToken AddEntry(Handler handler, const void* object, Key key, ObjectSlots::Handle handle) {
        if (!handler) return 0;
        const EventToken token = sNextToken++;
        mEntries.push_back(Entry{std::move(handler), token, object, std::move(key), handle});
        ++mLiveCount;
        if (handle.slot != 0) ++mHeldCount;
        return token;
    }

    void Kill(Entry& e) {
        if (e.token == 0) return;
        e.token = 0;
        --mLiveCount;
        ++mDeadCount;
        if (e.handle.slot != 0) --mHeldCount;
    }

    void CompactIfIdle() {
        if (mDepth > 0 || mDeadCount == 0) return;
        std::erase_if(mEntries, [](const Entry& e) { return e.token == 0; });
        mDeadCount = 0;
    }

    std::deque<Entry> mEntries;
    size_t mLiveCount = 0;
    size_t mDeadCount = 0;
    size_t mHeldCount = 0;  // live entries held by handle
    int mDepth = 0;
    static inline EventToken sNextToken = 1;
};
