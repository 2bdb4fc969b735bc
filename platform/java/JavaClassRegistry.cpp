#include "platform/java/JavaClassRegistry.h"

JavaValue JavaClassRegistry::CallStatic(const std::string& className, const std::string& method,
                                        std::vector<JavaValue> args) {
    mCalls.push_back({className, method, std::move(args)});
    const auto it = mAnswers.find({className, method});
    return it == mAnswers.end() ? JavaValue{} : it->second;
}

std::string JavaClassRegistry::CallStaticString(const std::string& className, const std::string& method,
                                                std::vector<JavaValue> args) {
    const JavaValue v = CallStatic(className, method, std::move(args));
    const auto* s = std::get_if<std::string>(&v);
    return s ? *s : std::string();
}

bool JavaClassRegistry::CallStaticBool(const std::string& className, const std::string& method,
                                       std::vector<JavaValue> args) {
    const JavaValue v = CallStatic(className, method, std::move(args));
    const auto* b = std::get_if<bool>(&v);
    return b && *b;
}

void JavaClassRegistry::SetAnswer(const std::string& className, const std::string& method, JavaValue answer) {
    mAnswers[{className, method}] = std::move(answer);
}

int JavaClassRegistry::AddReceiver(const std::string& objectName, Receiver receiver) {
    mReceivers.push_back({mNextToken, objectName, std::move(receiver)});
    return mNextToken++;
}

void JavaClassRegistry::RemoveReceiver(int token) {
    std::erase_if(mReceivers, [token](const Entry& e) { return e.token == token; });
}

bool JavaClassRegistry::SendMessage(const std::string& objectName, const std::string& method,
                                    const std::string& argument) {
    // A copy: a receiver may remove itself while handling its message.
    const auto receivers = mReceivers;
    bool delivered = false;
    for (const Entry& e : receivers)
        if (e.objectName == objectName && e.receiver) {
            e.receiver(method, argument);
            delivered = true;
        }
    return delivered;
}
