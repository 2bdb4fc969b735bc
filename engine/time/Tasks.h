#pragma once
#include <cstddef>
#include <vector>

#include "engine/time/Task.h"

/// Task combinators that need the frame loop.
class Tasks {
public:
    /// Completes after `seconds` of real time, checked once per frame.
    static Task<> Delay(double seconds);

    /// Completes with the index of the first task to finish (in any way).
    template <class T> static Task<size_t> WhenAny(const std::vector<Task<T>>& tasks) {
        TaskSource<size_t> source;
        for (size_t i = 0; i < tasks.size(); ++i)
            tasks[i].Then([source, i](const Task<T>&) mutable { source.TrySetResult(i); });
        return source.task();
    }
};
