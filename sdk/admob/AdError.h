#pragma once
// An Admob error: a load error or a show error, with its code and message text.
#include <memory>
#include <string>

namespace sdk::admob {

class AdError {
public:
    AdError(int code, std::string message) : code(code), message(std::move(message)) {}
    int GetCode() const { return code; }
    const std::string& GetMessage() const { return message; }

private:
    int code;
    std::string message;
};

using LoadAdError = AdError;
using AdErrorPtr = std::shared_ptr<const AdError>;  // none: no error object came

// Error codes the stand-in gives.
constexpr int ERROR_CODE_INTERNAL = 0;
constexpr int ERROR_CODE_INVALID_REQUEST = 1;
constexpr int ERROR_CODE_NO_FILL = 3;

}  // namespace sdk::admob
