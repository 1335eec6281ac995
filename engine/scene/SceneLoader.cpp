/*
 * Turns scene-file text into objects and components in a World, and copies such objects by
 * building them again from that text. LoadFile reads a file for LoadText, which parses it and runs
 * a Builder inside BuildAtomically; Copy runs the same Builder over the template's mapping. A
 * shared LoadContext tracks the current file, text and object, and holds back references until all
 * objects exist. DropUnusedTrees is meant for after the load and its copies.
 */
#include "engine/scene/SceneLoader.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/World.h"

#include <fstream>
#include <set>
#include <sstream>

namespace engine {
namespace {

// A key outside this set fails the load, so a key newly read in BuildObject has to be added here
// too.
const std::set<std::string> OBJECT_KEYS = {"name", "tag", "active", "position", "rotation", "scale",
                                           "components", "children", "include"};

std::string ReadFileText(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

YAML::Node ParseText(const std::string& text, const std::string& file) {
    try {
        return YAML::Load(text);
    } catch (const YAML::ParserException& e) {
        throw SceneError(file + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
    }
}

// Walks the mappings recursively. Changes to the context are put back by hand on normal return but
// stay when something throws, so BuildAtomically can still name the innermost file and object.
class Builder {
public:
    Builder(World& w, std::string root) : world(w), assetsRoot(std::move(root)) {}

    void BuildList(const YAML::Node& list, SceneObject* parent, LoadContext& ctx) {
        if (!list.IsSequence()) ctx.Fail(list, "expected a list of objects");
        for (const auto& item : list) {
            if (item.IsMap() && item["include"]) {
                Include(item, parent, ctx);
                continue;
            }
            BuildObject(item, parent, ctx, nullptr);
        }
    }

    // When copying, original is the template that n describes; otherwise it is null. A copy reads
    // its values from the file text again, so fields changed in code since the load are not
    // carried over.
    SceneObject* BuildObject(const YAML::Node& n, SceneObject* parent, LoadContext& ctx, const SceneObject* original) {
        if (!n.IsMap()) ctx.Fail(n, "expected an object (a mapping with a name)");
        if (!n["name"] || !n["name"].IsScalar()) ctx.Fail(n, "object without a name");
        SceneObject* o = world.CreateObject(n["name"].as<std::string>(), parent);
        // Lets Resolve turn a path that finds a template object into its copy; the entry must
        // exist before the fixups run.
        if (original) ctx.copyMap[original] = o;
        const std::string savedPath = ctx.objectPath;
        ctx.objectPath = o->Path();
        for (const auto& kv : n) {
            const std::string key = kv.first.as<std::string>();
            if (!OBJECT_KEYS.count(key)) ctx.Fail(kv.first, "unknown object key \"" + key + "\"");
        }
        // The mark's position is an offset into ctx.text, by which Node() finds this mapping
        // again, so file, text and position must belong together.
        o->source = std::make_shared<ObjectSource>(ObjectSource{ctx.file, ctx.text, n.Mark().pos, ctx.includeBase});

        if (n["tag"]) ReadValue(n["tag"], o->tag, ctx);
        if (n["position"]) ReadValue(n["position"], o->transform.localPosition, ctx);
        if (n["scale"]) ReadValue(n["scale"], o->transform.localScale, ctx);
        if (n["rotation"]) {
            float r = 0;
            ReadValue(n["rotation"], r, ctx);
            o->transform.SetLocalRotation(r);
        }
        if (n["active"]) {
            bool a = true;
            ReadValue(n["active"], a, ctx);
            o->SetActive(a);
        }
        if (const YAML::Node comps = n["components"]) {
            if (!comps.IsSequence()) ctx.Fail(comps, "expected a list of components");
            for (const auto& c : comps) BuildComponent(c, *o, ctx);
        }
        if (original) {
            // A copy follows the template's children, each from the file it came from, included ones too.
            for (size_t j = 0; j < original->ChildCount(); ++j) {
                const SceneObject* child = original->Child(j);
                if (!child->source) continue;  // made in code, not part of the template
                // A child may come from another file than its parent. Its new source is taken from
                // the context, so a stale text here would make a later copy search the wrong file.
                const std::string savedFile = ctx.file, savedBase = ctx.includeBase;
                const auto savedText = ctx.text;
                ctx.file = child->source->file;
                ctx.includeBase = child->source->includeBase;
                ctx.text = child->source->text;
                BuildObject(child->source->Node(), o, ctx, child);
                ctx.file = savedFile;
                ctx.includeBase = savedBase;
                ctx.text = savedText;
            }
        } else if (const YAML::Node kids = n["children"]) {
            if (!kids.IsSequence()) ctx.Fail(kids, "expected a list of children");
            for (const auto& k : kids) {
                if (k.IsMap() && k["include"]) {
                    Include(k, o, ctx);
                    continue;
                }
                BuildObject(k, o, ctx, nullptr);
            }
        }
        ctx.objectPath = savedPath;
        return o;
    }

private:
    // Takes "Camera" or "Camera: {size: 2.5}"; a mapping with two types fails. Without fields, or
    // with null ones, the component keeps its defaults.
    void BuildComponent(const YAML::Node& c, SceneObject& o, LoadContext& ctx) {
        std::string typeName;
        YAML::Node fields;
        if (c.IsScalar()) {
            typeName = c.as<std::string>();
        } else if (c.IsMap() && c.size() == 1) {
            typeName = c.begin()->first.as<std::string>();
            fields = c.begin()->second;
        } else {
            ctx.Fail(c, "expected a component as \"Type\" or \"Type: {field: value}\"");
        }
        const ComponentType* type = ComponentRegistry::Instance().Find(typeName);
        if (!type) ctx.Fail(c, "unknown component type \"" + typeName + "\"");
        auto component = type->create();
        // Attached before its fields are read: a deferred reference keeps the field's address and
        // writes to it in RunFixups, so the component must outlive this call.
        Component& comp = *o.AttachComponent(std::move(component));
        if (!fields || fields.IsNull()) return;
        if (!fields.IsMap()) ctx.Fail(fields, "expected the fields of " + typeName + " as a mapping");
        for (const auto& kv : fields) {
            const std::string key = kv.first.as<std::string>();
            if (key == "enabled") {
                bool on = true;
                ReadValue(kv.second, on, ctx);
                comp.SetEnabled(on);
                continue;
            }
            const ComponentMember* m = type->Member(key, ComponentMember::Kind::Field);
            if (!m) ctx.Fail(kv.first, "unknown field \"" + key + "\" of " + typeName);
            m->read(comp, kv.second, ctx);
        }
    }

    void Include(const YAML::Node& item, SceneObject* parent, LoadContext& ctx) {
        const std::string rel = "scenes/" + item["include"].as<std::string>();
        bool ok = false;
        const std::string text = ReadFileText(assetsRoot + "/" + rel, ok);
        if (!ok) ctx.Fail(item, "cannot read included file \"" + rel + "\"");
        // Counts the includes now open, not those done: eight may nest and the ninth fails, which
        // also stops a file that includes itself.
        if (++depth > 8) ctx.Fail(item, "includes nested too deeply");
        const YAML::Node doc = ParseText(text, rel);
        const std::string savedFile = ctx.file, savedBase = ctx.includeBase;
        const auto savedText = ctx.text;
        ctx.file = rel;
        // A reference not found from the scene's top is tried again below this path: under "Hall",
        // "Door" becomes "Hall/Door". A nested include sets its own parent's full path instead.
        ctx.includeBase = parent ? parent->Path() : std::string();
        ctx.text = std::make_shared<SourceText>(text, doc);
        if (!doc.IsMap() || !doc["objects"]) ctx.Fail(doc, "expected a top-level \"objects\" list");
        BuildList(doc["objects"], parent, ctx);
        ctx.file = savedFile;
        ctx.includeBase = savedBase;
        ctx.text = savedText;
        --depth;
    }

    World& world;
    std::string assetsRoot;
    int depth = 0;
};

// Builds inside a batch so no hook runs before every object and reference exists; on failure nothing stays.
template <typename F>
void BuildAtomically(World& world, LoadContext& ctx, SceneObject* parent, F&& build) {
    // Cleanup takes everything from this index up as built here, so it relies on new objects going
    // to the end of the list.
    const size_t before = parent ? parent->ChildCount() : world.RootCount();
    world.BeginBatch();
    try {
        try {
            build();
            ctx.RunFixups();
        } catch (const YAML::Exception& e) {
            // A value of the wrong YAML kind somewhere yaml-cpp itself converts (a key that is a list, say).
            throw SceneError(ctx.file + ":" + std::to_string(e.mark.line + 1) +
                             (ctx.objectPath.empty() ? "" : ": object \"" + ctx.objectPath + "\"") + ": " + e.msg);
        }
    } catch (...) {
        const size_t after = parent ? parent->ChildCount() : world.RootCount();
        // Done while the batch is still open, so the half-built objects are already marked when
        // hooks may run again; FlushDestroyed then clears them without waiting for the frame's
        // end.
        for (size_t i = before; i < after; ++i) (parent ? parent->Child(i) : world.Root(i))->Destroy();
        world.EndBatch();
        world.FlushDestroyed();
        throw;
    }
    world.EndBatch();
}

}  // namespace

void SceneLoader::LoadText(World& world, const std::string& text, const std::string& file,
                           const std::string& assetsRoot) {
    const YAML::Node doc = ParseText(text, file);
    LoadContext ctx(world, file);
    ctx.text = std::make_shared<SourceText>(text, doc);
    if (!doc.IsMap()) ctx.Fail(doc, "expected a top-level mapping with an \"objects\" list");
    for (const auto& kv : doc) {
        // Checked by hand, because out here no handler turns a yaml-cpp conversion error into a
        // SceneError. These checks precede the batch, so a failure has created nothing.
        if (!kv.first.IsScalar()) ctx.Fail(kv.first, "a top-level key must be a name");
        const std::string& key = kv.first.Scalar();
        if (key != "objects") ctx.Fail(kv.first, "unknown top-level key \"" + key + "\"");
    }
    if (!doc["objects"]) ctx.Fail(doc, "expected a top-level \"objects\" list");
    Builder builder(world, assetsRoot);
    BuildAtomically(world, ctx, nullptr, [&] { builder.BuildList(doc["objects"], nullptr, ctx); });
}

void SceneLoader::LoadFile(World& world, const std::string& assetsRoot, const std::string& file) {
    bool ok = false;
    const std::string text = ReadFileText(assetsRoot + "/" + file, ok);
    if (!ok) throw SceneError(file + ": cannot read the scene file");
    LoadText(world, text, file, assetsRoot);
}

namespace {
// Objects of one file share its SourceText, so the first one visited drops the tree for the rest.
// Children are visited because included ones have a text of their own.
void DropTreesNotCopiedFrom(const SceneObject& o) {
    if (o.source && o.source->text && !o.source->text->copied) o.source->text->tree.reset();
    for (size_t i = 0; i < o.ChildCount(); ++i) DropTreesNotCopiedFrom(*o.Child(i));
}
}  // namespace

void SceneLoader::DropUnusedTrees(const World& world) {
    for (size_t i = 0; i < world.RootCount(); ++i) DropTreesNotCopiedFrom(*world.Root(i));
}

SceneObject* SceneLoader::Copy(World& world, const SceneObject& original, SceneObject* parent) {
    if (!original.source) throw SceneError("cannot copy \"" + original.Path() + "\": it was not built from a file");
    LoadContext ctx(world, original.source->file);
    ctx.includeBase = original.source->includeBase;
    ctx.text = original.source->text;
    // No assets root is needed, since a copy follows the template's live children and opens no
    // include.
    Builder builder(world, {});
    SceneObject* copy = nullptr;
    BuildAtomically(world, ctx, parent, [&] {
        copy = builder.BuildObject(original.source->Node(), parent, ctx, &original);
        // The template's present flag wins over the file's: one written with active: false and
        // since switched on gives an active copy.
        copy->SetActive(original.ActiveSelf());
    });
    return copy;
}

}  // namespace engine
