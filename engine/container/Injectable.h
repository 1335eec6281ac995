#pragma once
// A scene component that takes its services from the dependency-injection context of the scene it is loaded in.
// The context hands over its container once it is built, before the component's first frame.
namespace engine {

class Container;

class Injectable {
public:
    virtual void Inject(Container& container) = 0;

protected:
    ~Injectable() = default;
};

}  // namespace engine
