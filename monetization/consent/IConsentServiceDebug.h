#pragma once
// What the consent cheat panel reaches: the provider in use.
namespace KestoSubmodules::KestoCommon::Consent {

class IConsentImplementation;

class IConsentServiceDebug {
public:
    virtual ~IConsentServiceDebug() = default;
    // The provider in use, or nullptr.
    virtual IConsentImplementation* Implementation() const = 0;
};

}  // namespace KestoSubmodules::KestoCommon::Consent
