#pragma once
// A scene component that adds bindings to the dependency-injection context on its own object.
#include "engine/scene/Component.h"

namespace engine {

class Container;

class MonoInstaller : public Component {
public:
    virtual void InstallBindings(Container& container) = 0;
};

}  // namespace engine
