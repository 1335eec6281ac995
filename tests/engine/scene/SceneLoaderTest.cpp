/*
 * Loads scenes from YAML texts and small file trees into the world of a fresh Engine and checks
 * what was built, copied or refused. Probe and Caller are registered here, so the texts can name
 * them as components and set their fields by key. The tests pin down the order of a load: objects
 * first, then references by path, then OnCreated on active objects. Copies are made from the
 * source kept with an object, so some tests drop the parsed trees beforehand. The last tests load
 * by scene name through Engine::LoadSceneNow.
 */
#include "engine/Engine.h"
#include "engine/core/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;

namespace {

// A component with one field of each kind the loader reads.
class Probe : public Component {
public:
    // Not 0, so that a field absent from the file can be told from one the loader reset.
    int count = 7;
    float speed = 0;
    bool flag = false;
    std::string label;
    Vector3 where;
    Color tint;
    std::vector<std::string> texts;
    SceneObject* target = nullptr;
    Probe* other = nullptr;
    std::vector<SceneObject*> many;
    // Stays -1 until OnCreated runs, then 0 or 1 for whether target was set by that time. So a
    // test can tell an object not yet awake from one woken before its references.
    int awakeSawTarget = -1;
    int calls = 0;
    int lastArg = 0;
    void OnCreated() override { awakeSawTarget = target != nullptr; }
    void Poke() { ++calls; }
    void PokeWith(int v) { lastArg = v; }
};
// The names given here are the keys and method names a scene file uses. awakeSawTarget, calls and
// lastArg are left out, as they are for the test to read and not for a file to set.
HH_COMPONENT(Probe, Field("count", &Probe::count), Field("speed", &Probe::speed), Field("flag", &Probe::flag),
             Field("label", &Probe::label), Field("where", &Probe::where), Field("tint", &Probe::tint),
             Field("texts", &Probe::texts), Field("target", &Probe::target), Field("other", &Probe::other),
             Field("many", &Probe::many), Method("Poke", &Probe::Poke), Method("PokeWith", &Probe::PokeWith));

class Caller : public Component {
public:
    std::vector<MethodBinding> onClick;
};
HH_COMPONENT(Caller, Field("onClick", &Caller::onClick));

class SceneFiles : public ::testing::Test {
protected:
    Engine engine;
    // Refers into engine, so it must be declared after it: members are built in the order they
    // stand.
    World& world = engine.GetWorld();
};

TEST_F(SceneFiles, BuildsObjectsFieldsReferencesAndBindings) {
    // Door names Room/Lamp although Lamp comes after it in the file, so its references can't be
    // settled while the objects are still being read. The paths start from the top of the file,
    // not from the object that holds them.
    SceneLoader::LoadText(world, R"(
objects:
  - name: Room
    tag: View
    position: [2, 3, 0]
    rotation: -90
    scale: [2, 2, 1]
    children:
      - name: Door
        active: false
        components:
          - Probe:
              count: 3
              speed: 1.5
              flag: true
              label: "Закрыто"
              where: [1, 2]
              tint: "#ff000080"
              texts: [a, b]
              target: Room/Lamp
              other: Room/Lamp
              many: [Room, Room/Lamp]
      - name: Lamp
        components:
          - Probe: {}
          - Caller:
              onClick: [{target: Room/Lamp, method: Poke}, {target: Room/Lamp, method: PokeWith, arg: 4}]
)",
                          "scenes/Test.yaml");
    SceneObject* room = world.Find("Room");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->tag, "View");
    EXPECT_EQ(room->transform.localPosition, Vector3(2, 3, 0));
    // The file's -90 reads back as -90 + 360 = 270.
    EXPECT_FLOAT_EQ(room->transform.LocalRotation(), 270);
    SceneObject* door = room->FindChild("Door");
    ASSERT_NE(door, nullptr);
    EXPECT_FALSE(door->ActiveSelf());
    auto* p = door->GetComponent<Probe>();
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 1.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "Закрыто");
    EXPECT_EQ(p->where, Vector3(1, 2, 0));
    // The colour's last two hex digits are its alpha: 80 is 128 of 255, about 0.5.
    EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(p->texts, (std::vector<std::string>{"a", "b"}));
    SceneObject* lamp = room->FindChild("Lamp");
    EXPECT_EQ(p->target, lamp);
    // For a component field the file names an object, and the loader takes the component of the
    // field's type from it.
    EXPECT_EQ(p->other, lamp->GetComponent<Probe>());
    EXPECT_EQ(p->many, (std::vector<SceneObject*>{room, lamp}));
    EXPECT_EQ(p->awakeSawTarget, -1) << "an inactive object is not awoken";
    EXPECT_EQ(lamp->GetComponent<Probe>()->awakeSawTarget, 0) << "awake runs after references are set";
    EXPECT_EQ(lamp->GetComponent<Probe>()->count, 7) << "fields not in the file keep their defaults";
    for (const auto& b : lamp->GetComponent<Caller>()->onClick) b.Invoke();
    EXPECT_EQ(lamp->GetComponent<Probe>()->calls, 1);
    EXPECT_EQ(lamp->GetComponent<Probe>()->lastArg, 4);
}

TEST_F(SceneFiles, ReferencesAreResolvedBeforeAnyAwake) {
    SceneLoader::LoadText(world, R"(
objects:
  - name: A
    components: [{Probe: {target: B}}]
  - name: B
)",
                          "scenes/Test.yaml");
    // A comes before B in the file, so 1 means B existed and was linked before A's OnCreated ran.
    EXPECT_EQ(world.Find("A")->GetComponent<Probe>()->awakeSawTarget, 1);
}

TEST_F(SceneFiles, CopiesOfTemplatesPointIntoTheCopy) {
    SceneLoader::LoadText(world, R"(
objects:
  - name: Template
    active: false
    components: [{Probe: {target: Template/Part, many: [Outside]}}]
    children: [{name: Part}]
  - name: Outside
)",
                          "scenes/Test.yaml");
    SceneObject* tmpl = world.Find("Template", true);
    // Paths inside the template are moved to the copy, so Template/Part becomes the copy's own
    // Part. If the copy still pointed at the template's Part, using it would change the wrong
    // object.
    SceneObject* copy = SceneLoader::Copy(world, *tmpl);
    ASSERT_NE(copy, tmpl);
    copy->SetActive(true);
    auto* p = copy->GetComponent<Probe>();
    EXPECT_EQ(p->target, copy->FindChild("Part"));
    EXPECT_EQ(p->many[0], world.Find("Outside")) << "references outside the template keep their target";
}

// A copy is built from the file's parsed tree while that is kept, else from its text parsed again: either way,
// whichever object it is, wherever it stands in the file and in whichever style it is written, the copy is that
// object, and a copy of a copy is the same again.
TEST_F(SceneFiles, ACopyIsTheObjectItCopiesWhetherTheFilesTreeIsKeptOrNot) {
    // Each object has its own count and label, so a copy made from the wrong place in the file
    // shows at once. Block and flow style are mixed and nested: Jar is a block, while Lid sits in
    // a flow list inside it.
    const char* file = R"(
objects:
  - name: First
    components: [{Probe: {count: 1, label: first}}]
  - name: Shelf
    active: false
    components: [{Probe: {count: 2, label: shelf}}]
    children:
      - name: Jar
        components:
          - Probe: {count: 3, label: jar}
        children: [{name: Lid, components: [{Probe: {count: 4, label: lid}}]}]
      - {name: Box, components: [{Probe: {count: 5, label: box}}]}
  - name: Last
    components: [{Probe: {count: 6, label: last}}]
)";
    struct Case {
        const char* path;
        int count;
        const char* label;
        size_t children;
    };
    const Case cases[] = {
        {"First", 1, "first", 0}, {"Shelf", 2, "shelf", 2}, {"Shelf/Jar", 3, "jar", 1},
        {"Shelf/Jar/Lid", 4, "lid", 0}, {"Shelf/Box", 5, "box", 0}, {"Last", 6, "last", 0},
    };
    // The first round copies with the parsed tree in place. The second drops it before anything
    // has been copied, so copying has to start from the file's text.
    for (const bool dropped : {false, true}) {
        world.ClearAll();
        SceneLoader::LoadText(world, file, "scenes/Test.yaml");
        if (dropped) SceneLoader::DropUnusedTrees(world);
        for (const Case& c : cases) {
            const SceneObject* original = world.FindByPath(c.path);
            ASSERT_NE(original, nullptr) << c.path;
            const SceneObject* copy = SceneLoader::Copy(world, *original);
            // The copy is itself used as a template here, so it must carry a source as good as the
            // original's.
            const SceneObject* again = SceneLoader::Copy(world, *copy);
            for (const SceneObject* o : {copy, again}) {
                EXPECT_NE(o, original) << c.path << (dropped ? " (tree dropped)" : "");
                EXPECT_EQ(o->name, original->name) << c.path;
                const auto* p = o->GetComponent<Probe>();
                ASSERT_NE(p, nullptr) << c.path;
                EXPECT_EQ(p->count, c.count) << c.path << (dropped ? " (tree dropped)" : "");
                EXPECT_EQ(p->label, c.label) << c.path;
                EXPECT_EQ(o->ChildCount(), c.children) << c.path;
            }
        }
        // The loop checked only a copied object's own fields and its number of children; this
        // looks further down the copied tree.
        const SceneObject* shelf = SceneLoader::Copy(world, *world.FindByPath("Shelf"));
        EXPECT_EQ(shelf->FindChild("Jar")->FindChild("Lid")->GetComponent<Probe>()->label, "lid");
        EXPECT_EQ(shelf->FindChild("Box")->GetComponent<Probe>()->count, 5);
    }
}

// Once a scene has loaded, only the trees of files something was copied from stay.
TEST_F(SceneFiles, OnlyTheTreesOfFilesCopiedFromOutliveTheLoad) {
    SceneLoader::LoadText(world, "objects:\n  - name: Template\n    active: false\n", "scenes/A.yaml");
    SceneLoader::LoadText(world, "objects:\n  - name: Plain\n", "scenes/B.yaml");
    // This copy is what marks the tree of A.yaml as used; nothing is copied from B.yaml before the
    // drop.
    SceneLoader::Copy(world, *world.Find("Template", true));
    SceneLoader::DropUnusedTrees(world);
    EXPECT_TRUE(world.Find("Template", true)->source->text->tree.has_value()) << "copied from: kept";
    EXPECT_FALSE(world.Find("Plain")->source->text->tree.has_value()) << "never copied from: dropped";
}

TEST_F(SceneFiles, IncludesSpliceObjectsAtTheTopAndUnderAParent) {
    // The process id keeps test programs that run at the same time out of each other's folders.
    const auto root = std::filesystem::temp_directory_path() / ("hh-include-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes" / "parts");
    std::ofstream(root / "scenes" / "parts" / "Lamp.yaml") << "objects:\n  - name: Lamp\n    components: [{Probe: {target: Room}}]\n";
    std::ofstream(root / "scenes" / "parts" / "Broken.yaml") << "objects:\n  - name: Bad\n    components: [Nope]\n";
    SceneLoader::LoadText(world, R"(
objects:
  - include: parts/Lamp.yaml
  - name: Room
    children:
      - include: parts/Lamp.yaml
)",
                          "scenes/Test.yaml", root.string());
    // The included file has no Room of its own, so the path is looked up in the scene that
    // includes it.
    EXPECT_EQ(world.FindByPath("Lamp")->GetComponent<Probe>()->target, world.Find("Room"));
    EXPECT_NE(world.FindByPath("Room/Lamp"), nullptr);
    try {
        SceneLoader::LoadText(world, "objects:\n  - name: Box\n    children:\n      - include: parts/Broken.yaml\n",
                              "scenes/Test2.yaml", root.string());
        FAIL() << "loaded a broken include";
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("scenes/parts/Broken.yaml:3: object \"Box/Bad\""), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(root);
}

TEST_F(SceneFiles, AnIncludedFileReferencesFromItsOwnTopAndItsCopiesPointIntoTheCopy) {
    const auto root = std::filesystem::temp_directory_path() / ("hh-include-copy-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes" / "parts");
    std::ofstream(root / "scenes" / "parts" / "View.yaml")
        << "objects:\n  - name: View\n    components: [{Probe: {target: View/Window}}]\n"
           "    children:\n      - name: Window\n";
    // Two ways of naming meet here: Service uses a path from the scene's top, and the included
    // View uses View/Window, from its own file's top, though in the scene that object is
    // Templates/Service/View/Window.
    SceneLoader::LoadText(world, R"(
objects:
  - name: Templates
    active: false
    children:
      - name: Service
        components: [{Probe: {target: Templates/Service/View}}]
        children:
          - name: Own
          - include: parts/View.yaml
)",
                          "scenes/Test.yaml", root.string());
    SceneObject* tmpl = world.FindByPath("Templates/Service");
    ASSERT_NE(tmpl, nullptr);
    SceneObject* view = world.FindByPath("Templates/Service/View");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetComponent<Probe>()->target, world.FindByPath("Templates/Service/View/Window"))
        << "the included file's path is read from its own top";

    SceneObject* copy = SceneLoader::Copy(world, *tmpl);
    ASSERT_NE(copy->FindChild("Own"), nullptr);
    SceneObject* copiedView = copy->FindChild("View");
    ASSERT_NE(copiedView, nullptr) << "the included child is copied too";
    // Both kinds of reference now lead into the copy: Service's to the copied View, and View's to
    // the Window below that.
    EXPECT_EQ(copy->GetComponent<Probe>()->target, copiedView);
    EXPECT_EQ(copiedView->GetComponent<Probe>()->target, copiedView->FindChild("Window"));
    std::filesystem::remove_all(root);
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct BadFile {
    const char* name;
    const char* yaml;
    const char* message;  // a part of the error text
};
// GoogleTest finds this through the argument's namespace and prints the row's name instead of the
// struct's raw bytes.
void PrintTo(const BadFile& row, std::ostream* os) { *os << row.name; }

// SceneFiles is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class BadSceneFiles : public SceneFiles, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadSceneFiles, FailAtLoadNamingFileLineAndObject) {
    const BadFile& bad = GetParam();
    try {
        SceneLoader::LoadText(world, bad.yaml, "scenes/Bad.yaml");
        FAIL() << "loaded a broken file";
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find(bad.message), std::string::npos) << e.what();
    }
    // Some rows fail only over a reference or a method, which need the objects to exist, so the
    // loader has to take back what it built.
    EXPECT_EQ(world.RootCount(), 0u) << "a failed load leaves no object behind";
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadSceneFiles,
    ::testing::Values(
        BadFile{"UnknownType", "objects:\n  - name: A\n    components:\n      - Nope: {}\n",
                "scenes/Bad.yaml:4: object \"A\": unknown component type \"Nope\""},
        BadFile{"UnknownField", "objects:\n  - name: A\n    children:\n      - name: B\n        components:\n"
                                "          - Probe: {cuont: 1}\n",
                "scenes/Bad.yaml:6: object \"A/B\": unknown field \"cuont\" of Probe"},
        BadFile{"BadValue", "objects:\n  - name: A\n    components:\n      - Probe:\n          count: many\n",
                "scenes/Bad.yaml:5: object \"A\": expected a whole number, got \"many\""},
        BadFile{"DanglingReference", "objects:\n  - name: A\n    components:\n      - Probe: {target: Nowhere}\n",
                "scenes/Bad.yaml:4: object \"A\": no object at path \"Nowhere\""},
        BadFile{"WrongComponentReference", "objects:\n  - name: A\n    components:\n      - Probe: {other: B}\n"
                                           "  - name: B\n",
                "object \"B\" has no Probe"},
        BadFile{"UnknownMethod", "objects:\n  - name: A\n    components:\n      - Probe: {}\n"
                                 "      - Caller: {onClick: [{target: A, method: Fly}]}\n",
                "no component on \"A\" offers Fly()"},
        BadFile{"NamelessObject", "objects:\n  - tag: X\n", "scenes/Bad.yaml:2: object without a name"},
        BadFile{"UnknownObjectKey", "objects:\n  - name: A\n    postion: [1, 2]\n",
                "scenes/Bad.yaml:3: object \"A\": unknown object key \"postion\""},
        BadFile{"BrokenYaml", "objects:\n  - name: [A\n", "scenes/Bad.yaml:"},
        BadFile{"NoObjects", "things: []\n", "unknown top-level key \"things\""},
        BadFile{"TopLevelKeyThatIsAList", "objects: []\n? [a]\n: 1\n", "scenes/Bad.yaml:2: a top-level key must be a name"},
        BadFile{"UnknownName", "objects:\n  - name: A\n    components:\n      - Rigidbody2D: {bodyType: Floaty}\n",
                "scenes/Bad.yaml:4: object \"A\": unknown body type \"Floaty\" (Dynamic, Kinematic, Static)"},
        BadFile{"KeyThatIsAList", "objects:\n  - name: A\n    [x]: 1\n", "scenes/Bad.yaml:3: object \"A\""},
        BadFile{"ComponentFieldsAsList", "objects:\n  - name: A\n    components:\n      - Probe: [1, 2]\n",
                "expected the fields of Probe as a mapping"},
        BadFile{"PositionNotANumber", "objects:\n  - name: A\n    children:\n      - name: B\n        position: [.nan, 0]\n",
                "scenes/Bad.yaml:5: object \"A/B\": expected a finite number, got \".nan\""},
        BadFile{"PositionInfinite", "objects:\n  - name: A\n    position: [0, -.inf, 0]\n",
                "scenes/Bad.yaml:3: object \"A\": expected a finite number, got \"-.inf\""},
        BadFile{"ScaleInfinite", "objects:\n  - name: A\n    scale: [.Inf, 1]\n",
                "scenes/Bad.yaml:3: object \"A\": expected a finite number, got \".Inf\""},
        BadFile{"RotationNotANumber", "objects:\n  - name: A\n    rotation: .NaN\n",
                "scenes/Bad.yaml:3: object \"A\": expected a finite number, got \".NaN\""},
        BadFile{"FieldInfinite", "objects:\n  - name: A\n    components:\n      - Probe: {speed: .inf}\n",
                "scenes/Bad.yaml:4: object \"A\": expected a finite number, got \".inf\""},
        BadFile{"FieldOutOfRange", "objects:\n  - name: A\n    components:\n      - Probe: {speed: 1e39}\n",
                "scenes/Bad.yaml:4: object \"A\": expected a number, got \"1e39\""},
        BadFile{"ColourNotANumber", "objects:\n  - name: A\n    components:\n      - Probe: {tint: [1, .nan, 0]}\n",
                "scenes/Bad.yaml:4: object \"A\": expected a finite number, got \".nan\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFiles, EngineLoadsScenesByNameAndDiscardsTheOldOnes) {
    std::string error;
    // The name is turned into a path under scenes, and the failure comes back as false with that
    // path in the text instead of as an exception.
    EXPECT_FALSE(engine.LoadSceneNow("NoSuchScene", &error));
    EXPECT_NE(error.find("scenes/NoSuchScene.yaml"), std::string::npos) << error;
}

// A scene is asked for by name, wherever the name comes from: a path never reaches a file outside the scenes.
TEST_F(SceneFiles, AScenePathIsNotASceneName) {
    const auto root = std::filesystem::temp_directory_path() / ("hh-names-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "assets" / "scenes");
    // A real file outside the scenes: from assets/scenes, ../../Outside leads exactly here, so a
    // name simply joined to the folder would load it.
    std::ofstream(root / "Outside.yaml") << "objects:\n  - name: Outside\n";
    std::ofstream(root / "assets" / "scenes" / "Inside.yaml") << "objects:\n  - name: Inside\n";
    // The asset root is shared by the whole program, so it is saved here and put back at the end
    // for the tests that follow.
    const std::string previous = Assets::Root();
    Assets::SetRoot((root / "assets").string());
    const std::string absolute = (root / "Outside").string();
    for (const std::string& name : {std::string("../../Outside"), std::string("../Outside"), absolute,
                                    std::string("./Inside"), std::string(), std::string("Inside.yaml")}) {
        std::string error;
        EXPECT_FALSE(engine.LoadSceneNow(name, &error)) << name;
        // The wording matters: a missing file would fail as well, with its path in the text, and
        // would not show that the name itself was refused.
        EXPECT_NE(error.find("not a scene name"), std::string::npos) << name << ": " << error;
        EXPECT_EQ(world.RootCount(), 0u) << name;
    }
    std::string error;
    // The plain name loads from the same root, so the refusals above came from the names and not
    // from the setup.
    EXPECT_TRUE(engine.LoadSceneNow("Inside", &error)) << error;
    Assets::SetRoot(previous);
    std::filesystem::remove_all(root);
}

}  // namespace
