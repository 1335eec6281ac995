#pragma once
// The stand-in for Admob's consent SDK in this process: consent information refreshed after the sandbox's latency
// (the region decides whether consent is required; the first refreshes may fail), forms loaded and shown, and the
// user's choice kept in the data folder as "consent.json" (written atomically; a damaged file means the user was
// never asked). Completions run on the SDK's worker thread.
#include "engine/platform/DataFolder.h"
#include "sdk/core/SdkCore.h"
#include "sdk/overlay/ConsentFormOverlay.h"

#include <memory>
#include <mutex>
#include <optional>

namespace sdk::consent {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
const char* NameOf(ConsentStatus status);

struct FormError {
    int ErrorCode = 0;
    std::string Message;
};
using FormErrorPtr = std::shared_ptr<const FormError>;  // none: no error

class ConsentSdk {
public:
    static constexpr const char* STORE_FILE = "consent.json";

    ConsentSdk(engine::BackgroundWork& work, ConsentKnobs knobs, engine::DataFolder dataFolder);
    ~ConsentSdk();
    ConsentSdk(const ConsentSdk&) = delete;
    ConsentSdk& operator=(const ConsentSdk&) = delete;

    static ConsentSdk* Current();
    const std::shared_ptr<SdkCore>& Core() const { return core; }
    void Shutdown() { core->Shutdown(); }

    void Update(std::function<void(FormErrorPtr)> onComplete);
    bool CanRequestAds() const;
    ConsentStatus Status() const;
    bool IsConsentFormAvailable() const;
    void Reset();
    void LoadForm(std::function<void(bool loaded, FormErrorPtr)> onComplete);
    // Main thread: puts the form on screen; the dismissal runs on the worker once the user has chosen.
    void ShowForm(std::function<void(FormErrorPtr)> onDismissed);
    // What the user chose last ("consent", "no-consent", "custom"), empty when never asked.
    std::string StoredChoice() const;
    int UpdateCalls() const;

private:
    void Store(const overlay::ConsentChoice& choice);
    void ReadStore();

    std::shared_ptr<SdkCore> core;
    const ConsentKnobs knobs;
    const engine::DataFolder dataFolder;
    mutable std::mutex mutex;  // guards everything below (worker and main thread)
    ConsentStatus status = ConsentStatus::Unknown;
    bool formAvailable = false;
    std::string choice;
    int updates = 0;
    int failedUpdates = 0;
    int failedFormLoads = 0;
    ConsentSdk* previous = nullptr;
};

struct DebugSettings {
    enum class DebugGeography { Disabled, EEA, NotEEA };
    DebugGeography Geography = DebugGeography::Disabled;
    std::vector<std::string> TestDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool TagForUnderAgeOfConsent = false;
    DebugSettings ConsentDebugSettings;
};

// The SDK's static face, as the consent provider calls it.
struct ConsentInformation {
    static void Update(const ConsentRequestParameters& request, std::function<void(FormErrorPtr)> onComplete);
    static bool CanRequestAds();
    static consent::ConsentStatus GetConsentStatus();
    static bool IsConsentFormAvailable();
    static void Reset();
};

class ConsentForm {
public:
    // The completion runs on the worker thread with a form, or none and the error.
    static void Load(std::function<void(std::shared_ptr<ConsentForm>, FormErrorPtr)> onComplete);
    // Main thread; a form serves one showing.
    void Show(std::function<void(FormErrorPtr)> onDismissed);

private:
    bool used = false;
};

}  // namespace sdk::consent
