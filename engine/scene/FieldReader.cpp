/*
 * Turns YAML values into typed fields, one ReadValue overload per type. Plain values are checked
 * and converted at once, and a bad one throws through ctx.Fail with its file, line and object
 * path. References to objects, components and methods are only checked for shape at first, because
 * their target may not be built yet. They queue a fixup that looks the path up when RunFixups
 * runs, so the field and the context must both still be in place then.
 */
#include "engine/scene/FieldReader.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

template <typename T>
T Scalar(const YAML::Node& n, LoadContext& ctx, const char* what) {
    // Fail throws and does not return, so the conversion below sees scalars only.
    if (!n.IsScalar()) ctx.Fail(n, std::string("expected ") + what);
    try {
        return n.as<T>();
    } catch (const YAML::Exception&) {
        ctx.Fail(n, std::string("expected ") + what + ", got \"" + n.Scalar() + "\"");
    }
}

// A number that is a number: ".nan" and ".inf" fail like any other bad value.
template <typename T>
T Finite(const YAML::Node& n, LoadContext& ctx) {
    const T v = Scalar<T>(n, ctx, "a number");
    if (!std::isfinite(v)) ctx.Fail(n, "expected a finite number, got \"" + n.Scalar() + "\"");
    return v;
}

// Checks that the number is finite, not its range: -10 and 2.5 both pass unchanged.
float Component01(const YAML::Node& n, LoadContext& ctx) { return Finite<float>(n, ctx); }

// Gives the registered name for error messages, or the compiler's own type name when the type is
// not registered, such as a base class.
std::string TypeNameOf(const std::type_info& type) {
    if (const ComponentType* t = ComponentRegistry::Instance().Find(std::type_index(type))) return t->name;
    return type.name();
}

}  // namespace

void ReadValue(const YAML::Node& n, int& out, LoadContext& ctx) { out = Scalar<int>(n, ctx, "a whole number"); }
void ReadValue(const YAML::Node& n, float& out, LoadContext& ctx) { out = Finite<float>(n, ctx); }
void ReadValue(const YAML::Node& n, double& out, LoadContext& ctx) { out = Finite<double>(n, ctx); }
void ReadValue(const YAML::Node& n, bool& out, LoadContext& ctx) { out = Scalar<bool>(n, ctx, "true or false"); }
void ReadValue(const YAML::Node& n, std::string& out, LoadContext& ctx) {
    // A key with nothing after it reads as an empty text, while the number and flag readers fail
    // on null.
    out = n.IsNull() ? std::string() : Scalar<std::string>(n, ctx, "a text");
}

void ReadValue(const YAML::Node& n, Vector2& out, LoadContext& ctx) {
    if (!n.IsSequence() || n.size() != 2) ctx.Fail(n, "expected [x, y]");
    out = {Component01(n[0], ctx), Component01(n[1], ctx)};
}

void ReadValue(const YAML::Node& n, Vector3& out, LoadContext& ctx) {
    if (!n.IsSequence() || (n.size() != 2 && n.size() != 3)) ctx.Fail(n, "expected [x, y] or [x, y, z]");
    // A missing z is written as 0 and does not keep the field's earlier value: [3, 4] gives (3, 4,
    // 0).
    out = {Component01(n[0], ctx), Component01(n[1], ctx), n.size() == 3 ? Component01(n[2], ctx) : 0.0f};
}

void ReadValue(const YAML::Node& n, Color& out, LoadContext& ctx) {
    if (n.IsScalar()) {
        // "#rrggbb" or "#rrggbbaa"
        const std::string s = n.Scalar();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') ctx.Fail(n, "expected a colour \"#rrggbb[aa]\"");
        char* end = nullptr;
        const unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
        // strtoul stops at the first character that is not a hex digit, so stopping before the end
        // means a bad digit.
        if (*end != '\0') ctx.Fail(n, "expected a colour \"#rrggbb[aa]\"");
        const bool alpha = s.size() == 9;
        // With alpha the lowest byte is moved out first. "#ff800040" gives rgb 0xff8000, so red is
        // 1, green 128/255 (about 0.5), blue 0 and alpha 64/255 (about 0.25).
        const unsigned long rgb = alpha ? v >> 8 : v;
        out = {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
               alpha ? (v & 0xff) / 255.0f : 1.0f};
        return;
    }
    // Numbers in a list are taken as they are, not divided by 255 as the hex digits are. Without a
    // fourth number alpha is 1.
    if (!n.IsSequence() || (n.size() != 3 && n.size() != 4)) ctx.Fail(n, "expected [r, g, b, a] or \"#rrggbb\"");
    out = {Component01(n[0], ctx), Component01(n[1], ctx), Component01(n[2], ctx),
           n.size() == 4 ? Component01(n[3], ctx) : 1.0f};
}

void ReadValue(const YAML::Node& n, std::vector<bool>& out, LoadContext& ctx) {
    if (!n.IsSequence()) ctx.Fail(n, "expected a list of true/false");
    out.assign(n.size(), false);
    for (size_t i = 0; i < n.size(); ++i) {
        // An element of std::vector<bool> cannot bind to bool&, so each flag goes through a local.
        bool v = false;
        ReadValue(n[i], v, ctx);
        out[i] = v;
    }
}

void ReadValue(const YAML::Node& n, SceneObject*& out, LoadContext& ctx) {
    out = nullptr;
    if (!n || n.IsNull()) return;
    if (!n.IsScalar()) ctx.Fail(n, "expected an object path");
    const std::string path = n.Scalar();
    // The location is taken now, because the context will have moved on to other objects and files
    // by the time the fixup runs. The include base is copied below for the same reason.
    const std::string where = ctx.Where(n);
    LoadContext* c = &ctx;
    // The fixup writes through a reference to the field, so the field must not move before then.
    // The list reader keeps to this by sizing its vector before it reads the elements.
    ctx.Defer([&out, path, where, c, base = ctx.includeBase] {
        out = c->Resolve(path, base);
        if (!out) throw SceneError(where + ": no object at path \"" + path + "\"");
    });
}

// Holds the part that does not depend on the component type. The template in the header passes
// `matches` for the type test and `set` for the cast and the assignment.
void DeferComponentReference(const YAML::Node& n, LoadContext& ctx, std::function<void(Component*)> set,
                             bool (*matches)(Component*), const std::type_info& type) {
    if (!n || n.IsNull()) return;
    if (!n.IsScalar()) ctx.Fail(n, "expected an object path");
    const std::string path = n.Scalar();
    const std::string where = ctx.Where(n);
    const std::string typeName = TypeNameOf(type);
    LoadContext* c = &ctx;
    ctx.Defer([set = std::move(set), matches, path, where, typeName, c, base = ctx.includeBase] {
        SceneObject* o = c->Resolve(path, base);
        if (!o) throw SceneError(where + ": no object at path \"" + path + "\"");
        // The first match in attachment order wins, and a derived type counts as a match.
        for (const auto& comp : o->Components())
            if (matches(comp.get())) return set(comp.get());
        throw SceneError(where + ": object \"" + path + "\" has no " + typeName);
    });
}

void ReadValue(const YAML::Node& n, MethodBinding& out, LoadContext& ctx) {
    if (!n.IsMap() || !n["target"] || !n["method"]) ctx.Fail(n, "expected {target: PATH, method: NAME, arg: VALUE}");
    const std::string path = n["target"].as<std::string>();
    const std::string method = n["method"].as<std::string>();
    out.method = method;
    // A yaml-cpp node shares the memory of its whole document, so the clone keeps a small argument
    // from holding the file's tree.
    out.argument = n["arg"] ? YAML::Clone(n["arg"]) : YAML::Node();
    const std::string where = ctx.Where(n);
    LoadContext* c = &ctx;
    ctx.Defer([&out, path, method, where, c, base = ctx.includeBase] {
        SceneObject* o = c->Resolve(path, base);
        if (!o) throw SceneError(where + ": no object at path \"" + path + "\"");
        for (const auto& comp : o->Components()) {
            const Component& component = *comp;
            // typeid of the reference gives the component's real type, which is what the registry
            // is searched by. The first component offering the method is bound.
            const ComponentType* t = ComponentRegistry::Instance().Find(std::type_index(typeid(component)));
            if (t && t->Member(method, ComponentMember::Kind::Method)) {
                out.component = comp.get();
                return;
            }
        }
        throw SceneError(where + ": no component on \"" + path + "\" offers " + method + "()");
    });
}

void MethodBinding::Invoke() const {
    // A binding with no component, or one marked destroyed, does nothing.
    if (!component || component->destroyed) return;
    const ComponentType* t = ComponentRegistry::Instance().Find(std::type_index(typeid(*component)));
    if (!t) return;
    if (const ComponentMember* m = t->Member(method, ComponentMember::Kind::Method)) m->call(*component, argument);
}

}  // namespace engine
