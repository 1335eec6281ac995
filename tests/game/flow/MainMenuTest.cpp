// The menu's start, its buttons, the background fit and the banner request, on a small menu of its own.
#include "FlowFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "game/flow/MainMenu.h"

using namespace flowtest;

namespace {

// Starts a small menu, presses its buttons by calling its methods and reads the effects from the
// store, the localisation, the music volume, the objects' flags and the scene name. StartMenu()
// reloads the scene but keeps the store, so calling it twice in a test is a second visit by the
// same player. Whatever the start should read, such as stored settings, the device language or the
// screen size, has to be set before that call. Banner requests are collected by a fake facade that
// a test installs once the menu is running.
const char* MENU = R"(
objects:
  - name: MainCamera
    tag: MainCamera
    position: [0, 0, -10]
    components:
      - Camera: {orthographicSize: 2.5}
  - name: Background
  - name: Music
    components:
      - AudioSource: {volume: 1, loop: true}
  - name: Menu
    components:
      - MainMenu: {loadingScreen: Loading, option: Options, menuAudioSource: Music, background: Background,
                   mainCamera: MainCamera}
    children:
      - name: Continue
  - name: Options
    active: false
  - name: Loading
    active: false
)";

// The least a house needs to start once and leave its entries in the store for the Continue test.
const char* HOUSE = R"(
objects:
  - name: MainCamera
    tag: MainCamera
    components:
      - Camera: {}
      - GameManager: {firstScene: Bedroom}
  - name: Bedroom
    position: [19.5, 0, 0]
)";

class Menu : public FlowTest {
protected:
    // Returns the component of the scene just loaded; take the pointer anew after each call, since
    // the reload replaces the scene.
    MainMenu* StartMenu() {
        Reload(MENU);
        Frames(1);
        return Get<MainMenu>("Menu");
    }
    bool ContinueShown() { return Find("Menu/Continue")->ActiveSelf(); }
    float MusicVolume() { return Get<engine::AudioSource>("Music")->volume; }
};

TEST_F(Menu, FreshStoreHidesContinueKeepsSoundOnAndFollowsTheDevice) {
    SetDeviceLanguage("ru");
    MainMenu* menu = StartMenu();
    EXPECT_FALSE(ContinueShown());
    // Sound is stored the other way round from what its name suggests: 0 is on and 1 is off.
    EXPECT_EQ(menu->sound, 0);
    EXPECT_EQ(MusicVolume(), 1.0f);
    EXPECT_EQ(menu->language, 1);
    EXPECT_EQ(engine::Prefs::GetInt("Language"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("Sound"), 0);
    EXPECT_EQ(engine::L10n::CurrentCode(), "ru");
    EXPECT_EQ(world.Find("Loading", true)->ActiveSelf(), false);
}

TEST_F(Menu, ContinueAppearsOnceTheHouseHasBeenEntered) {
    StartMenu();
    EXPECT_FALSE(ContinueShown());
    // The second visit runs on the store left by the first, so anything the menu writes by itself
    // must not count as progress.
    StartMenu();
    EXPECT_FALSE(ContinueShown()) << "a menu visit alone must not unlock Continue";

    Reload(HOUSE);
    Frames(1);
    StartMenu();
    EXPECT_TRUE(ContinueShown());
}

TEST_F(Menu, StoredSoundOffMutesTheMusicAtStart) {
    // The scene gives the music a volume of 1, so the 0 below has to come from this entry.
    engine::Prefs::SetInt("Sound", 1);
    MainMenu* menu = StartMenu();
    EXPECT_EQ(menu->sound, 1);
    EXPECT_EQ(MusicVolume(), 0.0f);
    EXPECT_EQ(engine::Prefs::GetInt("Sound"), 1);
}

TEST_F(Menu, SoundButtonsSwitchTheMusicAndSaveAtOnce) {
    MainMenu* menu = StartMenu();
    struct Row {
        int value;
        float volume;
        int stored;
    };
    // The rows run in order on one menu. Only 1 mutes here; 7 is treated as on and stored as 0. It
    // follows a muted row, so the volume really has to rise from 0 to 1. No frame passes before
    // the checks, so the save must happen inside the call.
    for (const Row& row : {Row{1, 0, 1}, Row{0, 1, 0}, Row{1, 0, 1}, Row{7, 1, 0}}) {
        menu->Sound(row.value);
        EXPECT_EQ(MusicVolume(), row.volume) << "Sound(" << row.value << ")";
        EXPECT_EQ(engine::Prefs::GetInt("Sound"), row.stored) << "Sound(" << row.value << ")";
        EXPECT_EQ(menu->sound, row.stored);
    }
}

TEST_F(Menu, LanguageButtonsSetStoreAndLocalisationAndMarkTheChange) {
    MainMenu* menu = StartMenu();
    // The start has already chosen a language from the device, and that must not count as a change
    // made by the player.
    EXPECT_EQ(engine::Prefs::GetInt("LanguageHasBeenChanged"), 0);
    menu->Language(1);
    EXPECT_EQ(engine::L10n::CurrentCode(), "ru");
    EXPECT_EQ(engine::Prefs::GetInt("Language"), 1);
    EXPECT_EQ(menu->language, 1);
    EXPECT_EQ(engine::Prefs::GetInt("LanguageHasBeenChanged"), 1);
    menu->Language(0);
    EXPECT_EQ(engine::L10n::CurrentCode(), "en");
    EXPECT_EQ(engine::Prefs::GetInt("Language"), 0);
}

TEST_F(Menu, OptionTogglesThePanel) {
    MainMenu* menu = StartMenu();
    engine::SceneObject* panel = world.Find("Options", true);
    menu->Option();
    EXPECT_TRUE(panel->ActiveSelf());
    menu->Option();
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(Menu, ExitSavesTheSettingsAndAsksToQuit) {
    MainMenu* menu = StartMenu();
    // The fields are set directly, without Sound() and Language(), which would save at once, so
    // the stored values below have to come from Exit().
    menu->language = 1;
    menu->sound = 1;
    menu->Exit();
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(engine::Prefs::GetInt("Language"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("Sound"), 1);
}

TEST_F(Menu, BannerIsRequestedOnceInTheFirstFrameTheFacadeExists) {
    StartMenu();
    Frames(5);  // no facade yet: the menu keeps checking
    FakeAds* ads = InstallAds();
    Frames(1);
    EXPECT_EQ(ads->banners, std::vector<bool>{true});
    // More frames with the facade present must not add a second request.
    Frames(10);
    EXPECT_EQ(ads->banners, std::vector<bool>{true});

    // The facade stays installed, so the new menu finds it at once and the list grows by one
    // entry.
    StartMenu();  // a new visit asks again
    Frames(1);
    EXPECT_EQ(ads->banners, (std::vector<bool>{true, true}));
}

TEST_F(Menu, PlayAndContinueCoverTheScreenHideTheBannerAndChangeScene) {
    struct Row {
        const char* button;
        const char* scene;
    };
    for (const Row& row : {Row{"Play", "Level0"}, Row{"Continue", "Level1"}}) {
        for (const bool withAds : {false, true}) {
            SCOPED_TRACE(std::string(row.button) + (withAds ? " with the facade" : " without the facade"));
            MainMenu* menu = StartMenu();
            FakeAds* ads = withAds ? InstallAds() : nullptr;
            // Gives the menu the frame in which it requests the banner, so the list already holds
            // true when the button adds false.
            if (ads) Frames(1);
            if (std::string(row.button) == "Play")
                menu->Play();
            else
                menu->Continue();
            EXPECT_TRUE(world.Find("Loading", true)->ActiveSelf());
            if (ads) {
                EXPECT_EQ(ads->banners, (std::vector<bool>{true, false}));
            }
            // The cover and the banner are checked before this frame because the button handles
            // them at once; the scene changes in the frame that follows.
            Frames(1);
            EXPECT_EQ(engine.SceneName(), row.scene);
            // The pointer is static and outlives the pass; without this the Continue row without
            // the facade would inherit the one from the Play row.
            AdvController::instance = nullptr;
        }
    }
}

// Ratio = width / height of the camera's pixel rectangle; each range includes its upper border.
TEST_F(Menu, BackgroundFitTableAtItsBorders) {
    struct Row {
        int width, height;
        float scale;
    };
    // The borders are 1.18, 1.6 and 1.8. A width of 1180 gives exactly 1.18 and still scales by
    // 0.85, while 1181 already gets 0.9. The widths 1350 and 1351 both give 0.9, so the scale does
    // not change there. Above 1.8 it is 1.2, as for 2560 / 1080, about 2.37.
    const Row rows[] = {
        {1000, 1000, 0.85f}, {1180, 1000, 0.85f}, {1181, 1000, 0.9f}, {1350, 1000, 0.9f}, {1351, 1000, 0.9f},
        {1600, 1000, 0.9f},  {1601, 1000, 1.0f},  {1800, 1000, 1.0f}, {1810, 1000, 1.2f}, {2560, 1080, 1.2f},
    };
    for (const Row& row : rows) {
        engine::Screen::Set(row.width, row.height);
        // Has to exist before StartMenu(), since the ratio is logged during the start.
        engine::LogCapture log;
        StartMenu();
        const engine::Vector3 s = Find("Background")->transform.localScale;
        EXPECT_EQ(s, engine::Vector3(1, row.scale, 1)) << row.width << "x" << row.height;
        // Divided and printed as float, so the text has the same digits as a float ratio in the
        // log, for example 1.18.
        const std::string line = "ratio = " + fmt::format("{}", float(row.width) / float(row.height));
        EXPECT_TRUE(log.Contains(line)) << "missing \"" << line << "\"";
    }
}

// The options buttons show the current setting: one of each pair is lit, following the menu's buttons.
TEST_F(Menu, OptionsMarkTheCurrentSoundAndLanguage) {
    Reload(MENU);
    // Loaded on top of the menu, which must already be there for the marks to refer to it.
    Load(R"(
objects:
  - name: Marks
    children:
      - {name: SoundOn, components: [{Image: {}}, {MenuSettingMark: {menu: Menu, setting: sound, value: 0}}]}
      - {name: SoundOff, components: [{Image: {}}, {MenuSettingMark: {menu: Menu, setting: sound, value: 1}}]}
      - {name: English, components: [{Image: {}}, {MenuSettingMark: {menu: Menu, setting: language, value: 0}}]}
      - {name: Russian, components: [{Image: {}}, {MenuSettingMark: {menu: Menu, setting: language, value: 1}}]}
)");
    Frames(1);
    auto* menu = Get<MainMenu>("Menu");
    // Lit means exactly white; the colour of an unlit mark is not checked.
    auto lit = [&](const char* name) { return Get<engine::Image>(std::string("Marks/") + name)->color == engine::Color::White(); };
    struct Row {
        const char* press;
        int arg;
        bool soundOn, soundOff, english, russian;
    };
    // The rows build on each other: after Sound 1 and Language 1 both SoundOff and Russian are
    // lit. The start row presses nothing and checks the marks as they first appear.
    const Row rows[] = {
        {"start", 0, true, false, true, false},
        {"Sound", 1, false, true, true, false},
        {"Language", 1, false, true, false, true},
        {"Sound", 0, true, false, false, true},
        {"Language", 0, true, false, true, false},
    };
    for (const Row& row : rows) {
        if (std::string(row.press) == "Sound") menu->Sound(row.arg);
        if (std::string(row.press) == "Language") menu->Language(row.arg);
        Frames(1);
        SCOPED_TRACE(std::string(row.press) + "(" + std::to_string(row.arg) + ")");
        EXPECT_EQ(lit("SoundOn"), row.soundOn);
        EXPECT_EQ(lit("SoundOff"), row.soundOff);
        EXPECT_EQ(lit("English"), row.english);
        EXPECT_EQ(lit("Russian"), row.russian);
    }
}

}  // namespace
