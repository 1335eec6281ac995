#pragma once
// Small tests and helpers on lists: add-and-return, membership, empty-or-missing, a random element.
#include "engine/core/Random.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace Kesto_common::General::Extentions {

struct ListExtensions {
    // Adds `item` to `collection` and returns it, for chaining.
    template <typename T, typename Collection>
    static T AddTo(T item, Collection& collection) {
        collection.push_back(item);
        return item;
    }

    template <typename T, typename List>
    static bool IsOneOf(const T& item, const List& list) {
        return std::find(std::begin(list), std::end(list), item) != std::end(list);
    }
    template <typename T>
    static bool IsOneOf(const T& item, std::initializer_list<T> list) {
        return std::find(list.begin(), list.end(), item) != list.end();
    }

    // A missing collection (null) or one without elements.
    template <typename Collection>
    static bool IsNullOrEmpty(const Collection* collection) {
        return !collection || std::empty(*collection);
    }
    template <typename Collection>
    static bool IsNullOrEmpty(const Collection& collection) {
        return std::empty(collection);
    }

    // An element at a uniformly drawn index, from the game's seeded random source; the element type's default
    // (null, 0, empty) for a missing or empty list.
    template <typename List>
    static auto GetRandomItem(const List* list) -> typename List::value_type {
        if (IsNullOrEmpty(list)) return typename List::value_type{};
        return (*list)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(std::size(*list))))];
    }
    template <typename List>
    static auto GetRandomItem(const List& list) -> typename List::value_type {
        return GetRandomItem(&list);
    }
};

}  // namespace Kesto_common::General::Extentions
