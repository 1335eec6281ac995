// The consent stand-in: the region decides what a refresh reports, the user's choice in the form is kept in the
// data folder and read by the next run, a damaged file means "never asked", and refreshes fail as the sandbox says.
#include "engine/log/Log.h"
#include "sdk/consent/ConsentSdk.h"
#include "tests/sdk/SdkTestRig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace sdk;
using namespace sdk::consent;

namespace {

// Each test has its own data folder, and the stored choice in it outlives the SDK object. Calling
// Start again on the same folder therefore plays the app's next run. Refresh and LoadForm run
// enough frames for their answers to arrive, so a test can check the status right after them.
class ConsentStandIn : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("hh-consent-" + std::to_string(::getpid()) + "-" +
                                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
    }
    // The SDK goes before the folder it keeps its choice in.
    void TearDown() override {
        sdk.reset();
        std::filesystem::remove_all(folder);
    }
    void Start(ConsentKnobs knobs = {}) {
        // The old SDK has to be gone before the new one is built, or two would exist at once on
        // the same file.
        sdk.reset();
        sdk = std::make_unique<ConsentSdk>(rig.engine.Background(), knobs, engine::DataFolder(folder));
    }
    void Refresh() {
        ConsentInformation::Update({}, [this](FormErrorPtr e) { rig.Note(e ? "error " + e->Message : "updated"); });
        rig.RunSeconds(0.6);
    }
    // Null when no form could be loaded, with the error in the notes. The result and its lock are
    // shared with the callback, which runs off the main thread and may outlast this call.
    std::shared_ptr<ConsentForm> LoadForm() {
        auto form = std::make_shared<std::shared_ptr<ConsentForm>>();
        auto m = std::make_shared<std::mutex>();
        ConsentForm::Load([this, form, m](std::shared_ptr<ConsentForm> f, FormErrorPtr e) {
            std::lock_guard lock(*m);
            *form = f;
            rig.Note(e ? "form error " + e->Message : "form loaded");
        });
        rig.RunSeconds(0.6);
        std::lock_guard lock(*m);
        return *form;
    }

    SdkTestRig rig;
    std::filesystem::path folder;
    std::unique_ptr<ConsentSdk> sdk;
};

TEST_F(ConsentStandIn, InTheEeaTheChoiceIsAskedForAndKept) {
    Start();
    // Until the first refresh the region's rule isn't known, so no ads may be requested, even
    // where no consent would be needed.
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(ConsentInformation::CanRequestAds());
    Refresh();
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Required);
    EXPECT_TRUE(ConsentInformation::IsConsentFormAvailable());
    auto form = LoadForm();
    ASSERT_TRUE(form);
    form->Show([this](FormErrorPtr e) { rig.Note(e ? "dismissed with error" : "dismissed"); });
    rig.RunSeconds(0.1);
    // This leads to a second page where the purposes are chosen one by one; the agree button is
    // gone there.
    ASSERT_TRUE(rig.Click("ConsentManage"));
    rig.RunSeconds(0.05);
    EXPECT_FALSE(rig.Shown("ConsentAgree"));
    ASSERT_TRUE(rig.Click("ConsentPurposePersonalised"));
    ASSERT_TRUE(rig.Click("ConsentConfirm"));
    rig.RunSeconds(0.1);
    EXPECT_FALSE(rig.Shown("ConsentForm"));
    EXPECT_EQ(rig.Events().back(), "dismissed");
    EXPECT_FALSE(rig.AnyOnMainThread());
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
    EXPECT_TRUE(ConsentInformation::CanRequestAds());

    std::ifstream stored(folder / ConsentSdk::STORE_FILE);
    std::string text((std::istreambuf_iterator<char>(stored)), {});
    // Choosing single purposes is stored as "custom", with each purpose beside it. The search is
    // for exact text, so it also depends on the spacing in the file.
    EXPECT_NE(text.find("\"custom\""), std::string::npos);
    EXPECT_NE(text.find("\"personalised\": true"), std::string::npos);

    Start();  // the next run
    // Read from the file alone, as no refresh has run yet. The refresh below must not turn it back
    // into Required.
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
    EXPECT_TRUE(ConsentInformation::CanRequestAds());
    Refresh();
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
    ConsentInformation::Reset();
    EXPECT_FALSE(std::filesystem::exists(folder / ConsentSdk::STORE_FILE));
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Unknown);
}

TEST_F(ConsentStandIn, ADamagedChoiceMeansNeverAskedWithOneLine) {
    // SetUp only removes the folder, and a file stream doesn't create one.
    std::filesystem::create_directories(folder);
    // The text breaks off inside a string, as after a write that was cut short. The stream is a
    // temporary and closes at the end of this line, so the file is complete on disk before Start
    // reads it.
    std::ofstream(folder / ConsentSdk::STORE_FILE) << "{\"choice\": \"cons";
    // Opened before Start, because the damage is reported while the SDK is being made.
    engine::LogCapture log;
    Start();
    int lines = 0;
    for (const auto& l : log.Lines()) lines += l.find("consent.json is damaged") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Unknown);
    Refresh();
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Required);
}

TEST_F(ConsentStandIn, OutsideTheEeaNothingIsAsked) {
    ConsentKnobs k;
    k.consentRequired = false;
    Start(k);
    Refresh();
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::NotRequired);
    EXPECT_TRUE(ConsentInformation::CanRequestAds());
    EXPECT_FALSE(ConsentInformation::IsConsentFormAvailable());
    // With no form on offer, the load answers with an error and no form.
    EXPECT_EQ(LoadForm(), nullptr);
}

TEST_F(ConsentStandIn, RefreshesFailAsManyTimesAsSet) {
    ConsentKnobs k;
    // The first two refreshes fail and leave the status Unknown; the third works and reports the
    // region's rule.
    k.refreshFailures = 2;
    Start(k);
    Refresh();
    Refresh();
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Unknown);
    Refresh();
    const auto e = rig.Events();
    // An ASSERT, since the lines below index into the list.
    ASSERT_EQ(e.size(), 3u);
    // rfind from position 0 can only match at the start, so 0 means the note begins with "error".
    EXPECT_EQ(e[0].rfind("error", 0), 0u);
    EXPECT_EQ(e[1].rfind("error", 0), 0u);
    EXPECT_EQ(e[2], "updated");
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Required);
}

TEST_F(ConsentStandIn, AFormServesOneShowing) {
    Start();
    Refresh();
    auto form = LoadForm();
    form->Show([this](FormErrorPtr) { rig.Note("first"); });
    rig.RunSeconds(0.05);
    rig.Click("ConsentAgree");
    rig.RunSeconds(0.05);
    // The form was used up by the first showing, so this one answers with an error and puts
    // nothing on the screen. Asking again takes a new LoadForm.
    form->Show([this](FormErrorPtr e) { rig.Note(e ? "second error" : "second"); });
    rig.RunSeconds(0.05);
    EXPECT_FALSE(rig.Shown("ConsentForm"));
    EXPECT_EQ(rig.Events().back(), "second error");
}

}  // namespace
