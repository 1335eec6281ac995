#pragma once
// Hands work from any thread to the main thread, where it runs during a later frame.
#include <functional>

class IMainThreadExecutor {
public:
    virtual ~IMainThreadExecutor() = default;
    virtual void ExecuteInMainThread(std::function<void()> action) = 0;
};
