#pragma once
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

template <class Signature> class Hook;

/// A hook that answers: an ordered list of handlers asked in turn, the last one's answer
/// being the one used (a handler of a void hook answers through its out-parameters, so
/// the last one writes last). Where Event<...> tells listeners, a hook asks them.
/// Add/Remove work by token as on Event; assigning a handler makes it the only one, for
/// hooks that have a single resolver. Not for changing while it is asked.
template <class R, class... Args> class Hook<R(Args...)> {
public:
    using Handler = std::function<R(Args...)>;
    /// The answer: R, or for a void hook whether any handler ran.
    using Answer = std::conditional_t<std::is_void_v<R>, bool, std::optional<R>>;

    EventToken Add(Handler handler) {
        mHandlers.push_back({mNextToken, std::move(handler)});
        return mNextToken++;
    }
    void Remove(EventToken token) {
        std::erase_if(mHandlers, [token](const Entry& e) { return e.token == token; });
    }
    void Clear() { mHandlers.clear(); }

    /// Replaces every handler with this one (none when it is empty).
    Hook& operator=(Handler handler) {
        Clear();
        if (handler) Add(std::move(handler));
        return *this;
    }

    bool HasListeners() const { return !mHandlers.empty(); }
    explicit operator bool() const { return HasListeners(); }

    /// Every handler runs in order; nullopt (false for a void hook) when there are none.
    Answer Invoke(Args... args) const {
        if constexpr (std::is_void_v<R>) {
            for (const Entry& e : mHandlers)
                e.handler(args...);
            return !mHandlers.empty();
        } else {
            std::optional<R> answer;
            for (const Entry& e : mHandlers)
                answer = e.handler(args...);
            return answer;
        }
    }
    Answer operator()(Args... args) const { return Invoke(std::forward<Args>(args)...); }

private:
    struct Entry {
        EventToken token;
        Handler handler;
    };
    std::vector<Entry> mHandlers;
    EventToken mNextToken = 1;
};
