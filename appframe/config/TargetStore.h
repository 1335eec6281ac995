#pragma once
// The store this run is made for. One build serves every store it carries: the program chooses the store once at
// start-up (the command line's --store, else the setting "targetStore" of settings/store.yaml), before any service
// reads it, and it stays fixed for the run. Without a choice it is Google Play.
#include "appframe/config/StoreId.h"

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

namespace KestoSubmodules::KestoCommon::StoreImplementations::Stores {

class TargetStore {
public:
    static constexpr Stores::StoreId DEFAULT_STORE = Stores::StoreId::STORE_GOOGLEPLAY;
    static constexpr const char* SETTINGS = "store";  // settings/store.yaml

    static Stores::StoreId StoreId() { return chosen; }
    // Fixes the run's store (start-up and tests).
    static void Choose(Stores::StoreId storeId) { chosen = storeId; }
    // The setting's store; Google Play when the setting is absent. A setting that names no store is broken set-up:
    // nothing, with `error` saying why.
    static std::optional<Stores::StoreId> FromSetting(std::string& error);

    // Holds a store for a scope (tests), then puts the earlier one back.
    class Scoped {
    public:
        explicit Scoped(Stores::StoreId storeId) : previous(chosen) { chosen = storeId; }
        ~Scoped() { chosen = previous; }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        Stores::StoreId previous;
    };

private:
    static inline std::atomic<Stores::StoreId> chosen = DEFAULT_STORE;
};

}  // namespace KestoSubmodules::KestoCommon::StoreImplementations::Stores
