#pragma once
#include <cstdint>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <vector>

#include "engine/core/Log.h"

/// Token returned by Event::Add; 0 is never handed out.
using EventToken = uint64_t;

/// Multicast event. Adding or removing handlers while it fires is safe: new
/// handlers wait for the next Raise, removed ones are skipped at once. A handler
/// that throws is logged and the others still run.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Add(Handler handler) { return AddEntry(std::move(handler), nullptr, {}); }

    /// Adds `object->method(args...)`; Remove(object, method) takes it off again.
    template <class C> EventToken Add(C* object, void (C::*method)(Args...)) {
        return AddEntry([object, method](Args... args) { (object->*method)(args...); }, object,
                        MethodKey(method));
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

    bool HasListeners() const { return mLiveCount > 0; }
    size_t ListenerCount() const { return mLiveCount; }

    void Raise(Args... args) {
        ++mDepth;
        const size_t count = mEntries.size();  // handlers added meanwhile wait for the next raise
        for (size_t i = 0; i < count; ++i) {
            if (mEntries[i].token == 0) continue;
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
    };

    template <class M> static Key MethodKey(M method) {
        Key key(sizeof(M));
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    EventToken AddEntry(Handler handler, const void* object, Key key) {
        if (!handler) return 0;
        const EventToken token = sNextToken++;
        mEntries.push_back(Entry{std::move(handler), token, object, std::move(key)});
        ++mLiveCount;
        return token;
    }

    void Kill(Entry& e) {
        if (e.token == 0) return;
        e.token = 0;
        --mLiveCount;
        ++mDeadCount;
    }

    void CompactIfIdle() {
        if (mDepth > 0 || mDeadCount == 0) return;
        std::erase_if(mEntries, [](const Entry& e) { return e.token == 0; });
        mDeadCount = 0;
    }

    std::deque<Entry> mEntries;
    size_t mLiveCount = 0;
    size_t mDeadCount = 0;
    int mDepth = 0;
    static inline EventToken sNextToken = 1;
};
