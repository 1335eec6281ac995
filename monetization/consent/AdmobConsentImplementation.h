#pragma once
// The consent provider over Admob's consent SDK: a start-up sequence that refreshes the consent information (again
// every 15 s of real time until it succeeds), keeps a form loaded and shows it once per run when consent is
// required; the revoke button and the tester's operations use the same requests.
#include "engine/sequence/Sequence.h"
#include "monetization/ads/BaseLogScript.h"
#include "monetization/consent/IConsentImplementation.h"
#include "sdk/consent/ConsentSdk.h"

#include <functional>
#include <memory>
#include <optional>

namespace KestoSubmodules::KestoCommon::Consent {

class AdmobConsentImplementation : public BaseLogScript, public IConsentImplementation {
public:
    using Callback = std::function<void(bool success, const std::string& error)>;
    static constexpr float RETRY_SECONDS = 15;  // real seconds between failed refreshes or form loads

    AdmobConsentImplementation();
    ~AdmobConsentImplementation() override;

    engine::Event<>& OnUpdateStatus() override { return onUpdateStatus; }
    // True while the status is Obtained or Required.
    bool IsNeedRevokeButton() const override;
    void Init(IMainThreadExecutor* mainThreadExecutor, General::Scripts::GlobalSequenceRunner* sequenceRunner) override;
    void Revoke() override { ShowConsentForm(nullptr); }
    std::string DebugStatus() const override;
    void DebugReset() override;
    void DebugUpdate() override { UpdateConsentInfo(nullptr); }
    void DebugLoadForm() override { LoadConsentForm(nullptr); }
    void DebugShowForm() override { ShowConsentForm(nullptr); }

    // Each request keeps the latest caller's callback in its own slot (a new request replaces it, also with none).
    void UpdateConsentInfo(Callback callback);
    void LoadConsentForm(Callback callback);
    void ShowConsentForm(Callback callback);

    bool HasForm() const { return consentForm != nullptr; }

private:
    // The start-up sequence's own requests: its completion is kept apart from the callback slot, so a tester's
    // request made meanwhile cannot leave the sequence waiting for good.
    void Update(Callback callback, Callback startUp);
    void Load(Callback callback, Callback startUp);
    void ShowForm(Callback callback, Callback startUp);
    engine::Sequence StartUp();
    static std::string ErrorText(const sdk::consent::FormErrorPtr& error);

    std::shared_ptr<sdk::consent::ConsentForm> consentForm;      // loaded and not yet shown; serves one showing
    IMainThreadExecutor* mainThreadExecutor = nullptr;            // from Init
    General::Scripts::GlobalSequenceRunner* sequenceRunner = nullptr;  // from Init
    engine::Event<> onUpdateStatus;
    Callback onUpdateConsentInfo;  // the caller of the latest refresh
    Callback onLoadConsentForm;    // the caller of the latest form load
    Callback onShowConsentFrom;    // the caller of the latest form showing
    Callback startUpUpdate, startUpLoad, startUpShow;  // what the start-up sequence waits on, one per kind
    std::optional<engine::SequenceHandle> startUp;
    // The start-up sequence's flags.
    bool isUpdatingNow = false, isUpdated = false, isFormLoadingNow = false, isDismissed = false;
    bool wasShownedOnStart = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);  // completions queued for a provider that is gone do nothing
};

}  // namespace KestoSubmodules::KestoCommon::Consent
