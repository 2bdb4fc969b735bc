#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

/// An ordered list of language hooks; each takes the language name and returns
/// one, and the last handler's answer is the one used.
class LanguageConvert {
public:
    using Handler = std::function<std::string(const std::string&)>;

    int Add(Handler handler) {
        mHandlers.push_back({mNextToken, std::move(handler)});
        return mNextToken++;
    }
    void Remove(int token) {
        std::erase_if(mHandlers, [token](const auto& h) { return h.first == token; });
    }
    void Clear() { mHandlers.clear(); }
    bool HasListeners() const { return !mHandlers.empty(); }

    /// Every handler runs in order; nullopt when there are none.
    std::optional<std::string> Invoke(const std::string& language) const {
        std::optional<std::string> answer;
        for (const auto& [token, handler] : mHandlers)
            answer = handler(language);
        return answer;
    }

private:
    std::vector<std::pair<int, Handler>> mHandlers;
    int mNextToken = 1;
};
