/*
 * Checks what the device layer reports about language, install id and machine, and how it passes
 * on a wish to quit. DeviceLocale turns a locale string into a language and a code; Device chooses
 * the string, taking an override first and then the environment variables in order. The device id
 * is made when first asked for, stored in the data folder and read back by later Device objects
 * over the same folder. Tests that depend on the environment set it through ScopedEnv.
 */
#include "engine/platform/Device.h"

#include "engine/log/Log.h"
#include "engine/platform/DeviceIdFile.h"
#include "engine/platform/DeviceLocale.h"
#include "engine/platform/ScopedEnv.h"
#include "engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

using testing::ReadFile;
using testing::ScopedEnv;
using testing::TempDir;
using testing::WriteFile;

TEST(DeviceLocaleTest, LocaleNamesGiveLanguageAndCode) {
    struct Case {
        const char* locale;
        std::optional<std::string> language;
        std::optional<std::string> code;
    };
    // Encoding and modifier, after the dot or the @, are dropped and an underscore becomes a
    // hyphen. The language is put in lower case but the region stays as written, so "RU_ru" gives
    // "ru-ru". The C and POSIX locales name no language and give nothing.
    const Case cases[] = {
        {"ru_RU.UTF-8", "ru", "ru-RU"},
        {"en_US.UTF-8", "en", "en-US"},
        {"pt_BR", "pt", "pt-BR"},
        {"de_DE@euro", "de", "de-DE"},
        {"sr_RS.UTF-8@latin", "sr", "sr-RS"},
        {"zh-TW", "zh", "zh-TW"},
        {"RU_ru", "ru", "ru-ru"},
        {"fil_PH", "fil", "fil-PH"},
        {"ru", "ru", "ru"},
        {"C", std::nullopt, std::nullopt},
        {"C.UTF-8", std::nullopt, std::nullopt},
        {"POSIX", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"12_34", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeviceLocale::Language(c.locale), c.language) << c.locale;
        EXPECT_EQ(DeviceLocale::Code(c.locale), c.code) << c.locale;
    }
}

TEST(DeviceLocaleTest, LanguageNames) {
    EXPECT_EQ(DeviceLocale::LanguageName("ru"), "Russian");
    EXPECT_EQ(DeviceLocale::LanguageName("en"), "English");
    EXPECT_EQ(DeviceLocale::LanguageName("xx"), "Unknown");
}

class DeviceTest : public ::testing::Test {
protected:
    TempDir dir;
    Device device{DataFolder(dir / "data")};
};

TEST_F(DeviceTest, LanguageComesFromLcAllThenLcMessagesThenLang) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
        const char* code;
    };
    // An empty variable counts as unset and the search goes on, as the third case shows. A "C" in
    // LC_ALL ends it: the last case reads as English although LANG names Russian.
    const Case cases[] = {
        {"ru_RU.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "ru", "ru-RU"},
        {nullptr, "de_DE.UTF-8", "fr_FR.UTF-8", "de", "de-DE"},
        {"", "", "ru_RU.UTF-8", "ru", "ru-RU"},
        {nullptr, nullptr, "pt_BR.UTF-8", "pt", "pt-BR"},
        {nullptr, nullptr, nullptr, "en", "en"},  // no locale at all reads as English
        {"C.UTF-8", nullptr, "ru_RU.UTF-8", "en", "en"},
    };
    for (const auto& c : cases) {
        // All three are set for each case, so the locale of the machine running the tests cannot
        // slip in.
        ScopedEnv all("LC_ALL", c.lcAll), messages("LC_MESSAGES", c.lcMessages), lang("LANG", c.lang);
        EXPECT_EQ(device.LanguageCode(), c.language) << (c.lcAll ? c.lcAll : "-") << " / " << (c.lang ? c.lang : "-");
        EXPECT_EQ(device.LocaleCode(), c.code);
    }
}

TEST_F(DeviceTest, TheLanguageOverrideWinsUntilCleared) {
    // Fixes the environment, so the answer after the override is cleared is known.
    ScopedEnv all("LC_ALL", "ru_RU.UTF-8");
    device.SetLanguageOverride("en");
    EXPECT_EQ(device.LanguageCode(), "en");
    // An override goes through the same parsing as a locale from the environment.
    device.SetLanguageOverride("pt_BR");
    EXPECT_EQ(device.LanguageCode(), "pt");
    EXPECT_EQ(device.LocaleCode(), "pt-BR");
    device.SetLanguageOverride("");
    EXPECT_EQ(device.LanguageCode(), "ru");
}

TEST_F(DeviceTest, TheDeviceIdIsDrawnOnceAndKeptForTheInstall) {
    const std::string id = device.DeviceId();
    EXPECT_TRUE(DeviceIdFile::IsWellFormed(id)) << id;
    EXPECT_EQ(device.DeviceId(), id);

    // A second object holds no id in memory, so an equal answer has to come from the stored file.
    Device sameInstall{DataFolder(dir / "data")};
    EXPECT_EQ(sameInstall.DeviceId(), id);

    Device otherInstall{DataFolder(dir / "other")};
    EXPECT_NE(otherInstall.DeviceId(), id);
    EXPECT_TRUE(DeviceIdFile::IsWellFormed(otherInstall.DeviceId()));
}

TEST_F(DeviceTest, AnUnusableStoredIdIsReplaced) {
    // The third text is 32 hex digits in upper case and the fourth has 31 in lower case, so both
    // letter case and length count.
    for (const char* stored :
         {"", "not-an-id", "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef0123456789abcde"}) {
        WriteFile(dir / "data" / DeviceIdFile::FILE_NAME, stored);
        // A new Device each time, because one that has already answered keeps its id and would not
        // look at the file.
        Device fresh{DataFolder(dir / "data")};
        const std::string id = fresh.DeviceId();
        EXPECT_TRUE(DeviceIdFile::IsWellFormed(id)) << stored;
        // The new id must also replace the stored text, or the next start would draw yet another
        // one.
        EXPECT_EQ(ReadFile(dir / "data" / DeviceIdFile::FILE_NAME), id + "\n");
    }
}

TEST_F(DeviceTest, AnIdThatCannotBeStoredStillServesTheRun) {
    WriteFile(dir / "blocker", "x");
    // The parent of this data folder is a regular file, so the folder cannot be made and the id
    // has nowhere to go.
    Device device{DataFolder(dir / "blocker" / "data")};
    LogCapture log;
    const std::string id = device.DeviceId();
    EXPECT_TRUE(DeviceIdFile::IsWellFormed(id));
    // With nothing on disk, the second answer can match only if the object remembers its id.
    EXPECT_EQ(device.DeviceId(), id);
    EXPECT_TRUE(log.Contains("Device id could not be stored"));
}

TEST_F(DeviceTest, IdsAreNotRepeated) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) seen.insert(DeviceIdFile::Generate());
    // A set drops duplicates, so a size of 200 means that all the ids differ.
    EXPECT_EQ(seen.size(), 200u);
}

TEST_F(DeviceTest, InfoDescribesThisMachine) {
    const DeviceInfo info = device.Info();
    EXPECT_EQ(info.platform, "Linux");
    EXPECT_NE(info.operatingSystem.find("Linux"), std::string::npos);
    // Model and name vary from machine to machine, so they only have to be filled in.
    EXPECT_FALSE(info.deviceModel.empty());
    EXPECT_FALSE(info.deviceName.empty());
    EXPECT_GE(info.processorCount, 1);
}

TEST_F(DeviceTest, QuitIsARequestTheLoopReads) {
    EXPECT_FALSE(device.QuitRequested());
    // The request just sets a flag for the loop to read; the process runs on, as the next line
    // needs.
    device.RequestQuit();
    EXPECT_TRUE(device.QuitRequested());
}

}  // namespace
}  // namespace engine
