#include "platform/display/DisplayEventQueue.h"

void DisplayEventQueue::OnEvent(int64_t token, const std::string& kind, int code,
                                const std::string& message) {
    Event event{token, kind, code, message};
    std::lock_guard lock(mMutex);
    mEvents.push_back(std::move(event));
}

std::vector<DisplayEventQueue::Event> DisplayEventQueue::TakeAll() {
    std::vector<Event> out;
    std::lock_guard lock(mMutex);
    out.swap(mEvents);
    return out;
}

size_t DisplayEventQueue::pending() const {
    std::lock_guard lock(mMutex);
    return mEvents.size();
}
