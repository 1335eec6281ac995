/*
 * Keeps the user's consent choice and answers the consent calls, which the static functions
 * forward to the SDK made last. The working order is Update, which settles the status and whether
 * a form exists, then Load, then Show. The choice made on the form is written to the data folder,
 * and the next start reads it back. Answers are posted to the core instead of being given inside
 * the call, so a mutex guards the status, the choice and the counters. With no SDK running, the
 * queries answer false or Unknown.
 */
#include "sdk/consent/ConsentSdk.h"

#include "engine/json/JsonReader.h"
#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

namespace sdk::consent {

namespace {
ConsentSdk* current = nullptr;

constexpr int ERROR_INTERNAL = 1;
constexpr int ERROR_NETWORK = 2;
constexpr int ERROR_MISUSE = 3;
}  // namespace

const char* NameOf(ConsentStatus s) {
    switch (s) {
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::Obtained: return "Obtained";
    }
    return "Unknown";
}

ConsentSdk::ConsentSdk(engine::BackgroundWork& work, ConsentKnobs knobs_, engine::DataFolder dataFolder_)
    : core(std::make_shared<SdkCore>(work, "Consent", 0, NetworkKnobs{})), knobs(knobs_),
      dataFolder(std::move(dataFolder_)), previous(current) {
    // The stored choice is read before this object becomes current, so a static query never sees
    // it half set up.
    ReadStore();
    current = this;
}

ConsentSdk::~ConsentSdk() {
    // Posted answers capture this, so the core stops before the members go.
    core->Shutdown();
    // An older SDK destroyed while a newer one is current must leave the newer one in place.
    if (current == this) current = previous;
}

ConsentSdk* ConsentSdk::Current() { return current; }

void ConsentSdk::ReadStore() {
    const auto text = dataFolder.ReadText(STORE_FILE);
    // Having no file is the normal first start and is not logged as an error.
    if (!text) return;
    try {
        nlohmann::json doc;
        if (!engine::JsonReader::Parse(*text, doc)) throw std::runtime_error("not JSON");
        const std::string kind = doc.at("choice").get<std::string>();
        // Bad JSON, a missing key, a wrong type and an unknown kind all end in the catch below.
        // Nothing is assigned before this check passes, so a damaged file leaves the state
        // untouched.
        if (kind != "consent" && kind != "no-consent" && kind != "custom") throw std::runtime_error("unknown choice");
        choice = kind;
        // A stored choice lets CanRequestAds answer true before any Update.
        status = ConsentStatus::Obtained;
    } catch (const std::exception&) {
        engine::Log::Error("consent: the stored choice in {} is damaged; the user will be asked again", STORE_FILE);
    }
}

void ConsentSdk::Store(const overlay::ConsentChoice& c) {
    const nlohmann::json doc = {{"choice", c.kind},
                                {"purposes", {{"storage", c.storage}, {"personalised", c.personalised}}}};
    dataFolder.WriteText(STORE_FILE, doc.dump(2) + "\n");
    // Only the fields need the lock; the file is written before it is taken.
    std::lock_guard lock(mutex);
    choice = c.kind;
    status = ConsentStatus::Obtained;
}

void ConsentSdk::Update(std::function<void(FormErrorPtr)> onComplete) {
    bool fails = false;
    {
        std::lock_guard lock(mutex);
        ++updates;
        // The outcome is fixed at the call, not at the answer. A negative knob fails every
        // refresh; with 2, the first two calls find 0 and 1 earlier failures and fail, and the
        // third succeeds.
        fails = knobs.refreshFailures < 0 || failedUpdates < knobs.refreshFailures;
        if (fails) ++failedUpdates;
    }
    core->Post(std::max(SdkCore::MIN_ANSWER_SECONDS, knobs.refreshLatency), [this, fails, onComplete = std::move(onComplete)] {
        FormErrorPtr error;
        if (fails) {
            error = std::make_shared<FormError>(FormError{ERROR_NETWORK, "Consent information could not be refreshed (sandbox)"});
        } else {
            std::lock_guard lock(mutex);
            formAvailable = knobs.consentRequired;
            // Where consent is not required, that wins even over a stored choice. Otherwise an
            // empty choice means the user must still be asked.
            status = !knobs.consentRequired ? ConsentStatus::NotRequired
                     : choice.empty()       ? ConsentStatus::Required
                                            : ConsentStatus::Obtained;
        }
        // A failed refresh gets here with status and form unchanged, so an earlier Obtained still
        // allows ads. The lock is already released, so the callback may call the getters.
        if (onComplete) onComplete(error);
    });
}

bool ConsentSdk::CanRequestAds() const {
    std::lock_guard lock(mutex);
    return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
}

ConsentStatus ConsentSdk::Status() const {
    std::lock_guard lock(mutex);
    return status;
}

bool ConsentSdk::IsConsentFormAvailable() const {
    std::lock_guard lock(mutex);
    return formAvailable;
}

std::string ConsentSdk::StoredChoice() const {
    std::lock_guard lock(mutex);
    return choice;
}

int ConsentSdk::UpdateCalls() const {
    std::lock_guard lock(mutex);
    return updates;
}

void ConsentSdk::Reset() {
    dataFolder.Remove(STORE_FILE);
    std::lock_guard lock(mutex);
    choice.clear();
    status = ConsentStatus::Unknown;
    // After a reset, LoadForm fails until another successful Update makes the form available
    // again.
    formAvailable = false;
}

void ConsentSdk::LoadForm(std::function<void(bool, FormErrorPtr)> onComplete) {
    FormErrorPtr error;
    {
        std::lock_guard lock(mutex);
        // This check comes first, so a load tried before Update does not use up one of the
        // sandbox's planned failures.
        if (!formAvailable) {
            error = std::make_shared<FormError>(FormError{ERROR_MISUSE, "No consent form is available"});
        } else if (knobs.formLoadFailures < 0 || failedFormLoads < knobs.formLoadFailures) {
            ++failedFormLoads;
            error = std::make_shared<FormError>(FormError{ERROR_INTERNAL, "The consent form could not be loaded (sandbox)"});
        }
    }
    core->Post(std::max(SdkCore::MIN_ANSWER_SECONDS, knobs.formLoadLatency),
               [error, onComplete = std::move(onComplete)] {
                   if (onComplete) onComplete(!error, error);
               });
}

void ConsentSdk::ShowForm(std::function<void(FormErrorPtr)> onDismissed) {
    // The form's callback holds the core weakly: a choice made after the core is gone is dropped
    // before this is touched.
    std::weak_ptr<SdkCore> weak = core;
    auto* form = overlay::ConsentFormOverlay::Create([this, weak, onDismissed](const overlay::ConsentChoice& c) {
        auto alive = weak.lock();  // the SDK still runs
        if (!alive) return;
        engine::Log::Info("consent form: the user chose {}", c.kind);
        // Stored before the dismissal is posted, so onDismissed already finds the status Obtained.
        Store(c);
        alive->Post(0, [onDismissed] {
            if (onDismissed) onDismissed(nullptr);
        });
    });
    // Without an overlay no choice can ever arrive, so the caller gets an error instead of waiting
    // forever.
    if (!form) core->Post(SdkCore::MIN_ANSWER_SECONDS, [onDismissed] {
        if (onDismissed) onDismissed(std::make_shared<FormError>(FormError{ERROR_INTERNAL, "No screen to show the form on"}));
    });
}

void ConsentInformation::Update(const ConsentRequestParameters&, std::function<void(FormErrorPtr)> onComplete) {
    // Without an SDK, Update is only logged and onComplete is not invoked.
    if (current) current->Update(std::move(onComplete));
    else engine::Log::Error("consent SDK is not running: Update ignored");
}

bool ConsentInformation::CanRequestAds() { return current && current->CanRequestAds(); }

ConsentStatus ConsentInformation::GetConsentStatus() { return current ? current->Status() : ConsentStatus::Unknown; }

bool ConsentInformation::IsConsentFormAvailable() { return current && current->IsConsentFormAvailable(); }

void ConsentInformation::Reset() {
    if (current) current->Reset();
}

void ConsentForm::Load(std::function<void(std::shared_ptr<ConsentForm>, FormErrorPtr)> onComplete) {
    if (!current) {
        engine::Log::Error("consent SDK is not running: ConsentForm.Load ignored");
        return;
    }
    current->LoadForm([onComplete = std::move(onComplete)](bool loaded, FormErrorPtr error) {
        // The caller gets either a new form or null with the error.
        if (onComplete) onComplete(loaded ? std::make_shared<ConsentForm>() : nullptr, std::move(error));
    });
}

void ConsentForm::Show(std::function<void(FormErrorPtr)> onDismissed) {
    if (!current) return;
    // One form object serves one show; a second attempt is answered with a misuse error, and
    // showing again takes a newly loaded form.
    if (used) {
        current->Core()->Post(SdkCore::MIN_ANSWER_SECONDS, [onDismissed] {
            if (onDismissed) onDismissed(std::make_shared<FormError>(FormError{ERROR_MISUSE, "The form was shown already"}));
        });
        return;
    }
    // Set before the attempt, so the form counts as used even when there is no screen to show it
    // on.
    used = true;
    current->ShowForm(std::move(onDismissed));
}

}  // namespace sdk::consent
