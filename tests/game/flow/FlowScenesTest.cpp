// The shipped flow scenes and the localisation tables: what the code relies on is really in the data.
#include "engine/Engine.h"
#include "engine/core/Assets.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "game/flow/BlackFieldsAlphaController.h"
#include "game/flow/ComicsController.h"
#include "game/flow/LocalizedText.h"
#include "game/flow/MainMenu.h"
#include "game/flow/TextAlphaController.h"

#include <gtest/gtest.h>

#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <set>

namespace {

class FlowScenes : public ::testing::Test {
protected:
    // The body runs after the members are built, so the store is ready when Prefs starts using it.
    // The destructor detaches Prefs before the store is destroyed.
    FlowScenes() { engine::Prefs::Use(&store); }
    ~FlowScenes() override { engine::Prefs::Use(nullptr); }

    // A failed ASSERT leaves this helper but not the test that called it, so the tests check for
    // themselves that the objects they need were found.
    void LoadScene(const std::string& name) {
        std::string error;
        ASSERT_TRUE(engine.LoadSceneNow(name, &error)) << error;
    }
    // Collects the components of type T below every root, inactive objects included, because
    // overlays and panels may start hidden. The world owns the objects; the result is a list of
    // plain pointers for the scene loaded now.
    template <typename T>
    std::vector<T*> All() {
        std::vector<T*> out;
        auto& w = engine.GetWorld();
        for (size_t i = 0; i < w.RootCount(); ++i)
            for (T* t : w.Root(i)->GetComponentsInChildren<T>(true)) out.push_back(t);
        return out;
    }
    // The overlay must be the last child of its canvas, so that it covers everything.
    void ExpectTopmost(const char* path) {
        engine::SceneObject* o = engine.GetWorld().FindByPath(path);
        ASSERT_NE(o, nullptr) << path;
        // The parent is dereferenced on the next line, so a root object has to stop the check
        // here.
        ASSERT_NE(o->Parent(), nullptr);
        EXPECT_EQ(o->Parent()->Child(o->Parent()->ChildCount() - 1), o) << path << " is not drawn last";
        EXPECT_FALSE(o->ActiveSelf()) << path << " must start hidden";
    }

    engine::PreferencesStore store{std::filesystem::path(":memory:")};
    engine::Engine engine;
};

// Returns a table's names as a set, so two tables compare equal whatever the order of their
// entries. The path goes through the assets root.
std::set<std::string> Keys(const std::string& code) {
    std::set<std::string> keys;
    const YAML::Node table = YAML::LoadFile(engine::Assets::PathOf("l10n/" + code + ".yaml"));
    for (const auto& kv : table) keys.insert(kv.first.as<std::string>());
    return keys;
}

TEST_F(FlowScenes, BothTablesHoldTheSameNamesIncludingEveryNameTheCodeLooksUp) {
    const auto en = Keys("en"), ru = Keys("ru");
    // Equality works in both directions: a name missing from either table fails. That is why the
    // loop below needs to look in the English one only.
    EXPECT_EQ(en, ru);
    for (const char* name : {"Closed", "FirstPart", "SecondPart", "ThirdPart", "HintText", "TryLater"})
        EXPECT_TRUE(en.count(name)) << name;
}

TEST_F(FlowScenes, EveryLocalisedTextOfTheFlowScenesIsInBothTables) {
    const auto en = Keys("en"), ru = Keys("ru");
    for (const char* scene : {"Menu", "Level0", "lastscene"}) {
        LoadScene(scene);
        const auto texts = All<LocalizedText>();
        // Without this check a scene with no localised text would pass, as the loop would have
        // nothing to test.
        EXPECT_FALSE(texts.empty()) << scene;
        for (LocalizedText* t : texts) {
            // The message gives scene, object path and key, enough to find the faulty entry among
            // all the texts of three scenes.
            EXPECT_TRUE(en.count(t->key)) << scene << ": " << t->Object().Path() << " \"" << t->key << "\"";
            EXPECT_TRUE(ru.count(t->key)) << scene << ": " << t->Object().Path() << " \"" << t->key << "\"";
        }
    }
}

TEST_F(FlowScenes, MenuWiresEveryOperationToAButtonAndHasTheContinueButton) {
    LoadScene("Menu");
    // The true argument includes inactive objects in the search. The pointer also serves below to
    // tell the menu's own bindings from those of other components.
    auto* menu = engine.GetWorld().FindComponent<MainMenu>(true);
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(menu->loadingScreen, nullptr);
    EXPECT_NE(menu->option, nullptr);
    EXPECT_NE(menu->menuAudioSource, nullptr);
    EXPECT_NE(menu->background, nullptr);
    EXPECT_NE(menu->mainCamera, nullptr);
    ASSERT_NE(engine.GetWorld().Find("Continue", true), nullptr);

    // A multiset keeps repeats: Sound and Language are each bound to two buttons, and a plain set
    // would count them once.
    std::multiset<std::string> bound;
    for (engine::Button* b : All<engine::Button>())
        for (const auto& binding : b->onClick)
            if (binding.component == menu) bound.insert(binding.method);
    // For these four at least one binding is enough, while the two operations below must have
    // exactly two.
    for (const char* op : {"Play", "Continue", "Option", "Exit"}) EXPECT_TRUE(bound.count(op)) << op;
    EXPECT_EQ(bound.count("Sound"), 2u) << "sound on and sound off";
    EXPECT_EQ(bound.count("Language"), 2u) << "English and Russian";
    ExpectTopmost("Canvas/Loading");
}

TEST_F(FlowScenes, IntroHasAsManyCoversAsTextsEachWithItsFade) {
    LoadScene("Level0");
    auto* comic = engine.GetWorld().FindComponent<ComicsController>(true);
    ASSERT_NE(comic, nullptr);
    // This has to stop the test on a mismatch, because the loop reads both lists with the same
    // index.
    ASSERT_EQ(comic->blackFields.size(), comic->textParts.size());
    EXPECT_EQ(comic->blackFields.size(), 4u);
    // Each cover and text needs two components, the fade controller and the CanvasGroup that holds
    // the alpha. The index in the message names the incomplete pair.
    for (size_t i = 0; i < comic->blackFields.size(); ++i) {
        ASSERT_NE(comic->blackFields[i], nullptr);
        ASSERT_NE(comic->textParts[i], nullptr);
        EXPECT_NE(comic->blackFields[i]->GetComponent<BlackFieldsAlphaController>(), nullptr) << i;
        EXPECT_NE(comic->blackFields[i]->GetComponent<engine::CanvasGroup>(), nullptr) << i;
        EXPECT_NE(comic->textParts[i]->GetComponent<TextAlphaController>(), nullptr) << i;
        EXPECT_NE(comic->textParts[i]->GetComponent<engine::CanvasGroup>(), nullptr) << i;
    }
    bool stepBound = false;
    // One matching button is enough. The binding must point to this very comic as well as name
    // MakeStep, so a button tied to another component does not count.
    for (engine::Button* b : All<engine::Button>())
        for (const auto& binding : b->onClick) stepBound |= binding.component == comic && binding.method == "MakeStep";
    EXPECT_TRUE(stepBound);
    ExpectTopmost("Canvas/Loading");
}

}  // namespace
