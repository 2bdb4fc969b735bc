#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

/// A value passed to or returned from a static Java method: nothing (void), a
/// boolean, an int, a long or a string.
using JavaValue = std::variant<std::monostate, bool, int32_t, int64_t, std::string>;

/// The stand-in for the phone's Java bridge, used only by the dormant Android
/// shell variant: static calls into named classes are recorded and answered
/// from a table; the Java side's callback messages, addressed by object name and
/// method name, become direct calls of registered receivers. Main thread.
class JavaClassRegistry {
public:
    struct Call {
        std::string className;
        std::string method;
        std::vector<JavaValue> args;
    };
    using Receiver = std::function<void(const std::string& method, const std::string& argument)>;

    /// Records the call; returns the answer set for (class, method), or nothing.
    JavaValue CallStatic(const std::string& className, const std::string& method,
                         std::vector<JavaValue> args = {});
    /// The answer's string, or empty when the answer is not a string.
    std::string CallStaticString(const std::string& className, const std::string& method,
                                 std::vector<JavaValue> args = {});
    /// The answer's boolean, or false when the answer is not a boolean.
    bool CallStaticBool(const std::string& className, const std::string& method,
                        std::vector<JavaValue> args = {});

    void SetAnswer(const std::string& className, const std::string& method, JavaValue answer);
    const std::vector<Call>& calls() const { return mCalls; }
    void ClearCalls() { mCalls.clear(); }

    /// Receives the callback messages sent to `objectName`. Returns a token for RemoveReceiver.
    int AddReceiver(const std::string& objectName, Receiver receiver);
    void RemoveReceiver(int token);
    /// A callback message from the Java side; false when nobody receives that object's messages.
    bool SendMessage(const std::string& objectName, const std::string& method,
                     const std::string& argument = {});

private:
    struct Entry {
        int token;
        std::string objectName;
        Receiver receiver;
    };
    std::vector<Call> mCalls;
    std::map<std::pair<std::string, std::string>, JavaValue> mAnswers;
    std::vector<Entry> mReceivers;
    int mNextToken = 1;
};
