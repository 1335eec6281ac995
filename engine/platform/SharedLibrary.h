#pragma once
// A system library opened when first needed rather than at launch, and its functions looked up by name. The first
// failure is kept, in words: the library missing, or a function it lacks. The library stays loaded for the rest of
// the run.
#include <dlfcn.h>

#include <string>

namespace engine {

class SharedLibrary {
public:
    explicit SharedLibrary(const char* name) : name(name) {
        handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* reason = dlerror();
            error = reason ? reason : std::string("cannot load ") + name;
        }
    }

    // Sets `out` to the function `symbol`, or to null (and keeps the reason when it is the first failure).
    template <typename F>
    SharedLibrary& Find(const char* symbol, F& out) {
        out = handle ? reinterpret_cast<F>(dlsym(handle, symbol)) : nullptr;
        if (!out && error.empty()) error = std::string(name) + " has no " + symbol;
        return *this;
    }

    bool Opened() const { return handle != nullptr; }
    // The library opened and every function asked for so far was found.
    bool Ok() const { return error.empty(); }
    const std::string& Error() const { return error; }

private:
    const char* name;
    void* handle = nullptr;
    std::string error;
};

}  // namespace engine
