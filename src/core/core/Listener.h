#pragma once

// What event dispatchers and signals share: how one listener is told from another.

#include "core/core/Object.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace tidewheel::inline runtime {

// The same method of the same owner always has the same key; a lambda gets a key of its own each time it is added.
class ListenerKey {
public:
    ListenerKey() = default;

    template <class Function>
    ListenerKey(const Object* owner, const Function& function) : _owner(owner) {
        if constexpr (std::is_member_function_pointer_v<Function>) {
            static_assert(sizeof function <= sizeof _function);
            std::memcpy(_function.data(), &function, sizeof function);
        } else {
            _function = {++_lambdas, UINTPTR_MAX};
        }
    }

    bool belongsTo(const Object* owner) const { return _owner == owner; }
    bool operator==(const ListenerKey&) const = default;

private:
    static inline std::uintptr_t _lambdas = 0;

    const Object* _owner = nullptr;
    std::array<std::uintptr_t, 2> _function{};
};

// Calls a method of `owner` or a lambda, with the arguments or, if it takes none, without.
template <class Owner, class Function, class... Arguments>
void callListener([[maybe_unused]] Owner* owner, Function& function, [[maybe_unused]] const Arguments&... arguments) {
    if constexpr (!std::is_member_function_pointer_v<std::remove_cv_t<Function>>) {
        if constexpr (std::is_invocable_v<Function&, const Arguments&...>)
            function(arguments...);
        else
            function();
    } else if constexpr (std::is_invocable_v<Function, Owner*, const Arguments&...>) {
        (owner->*function)(arguments...);
    } else {
        (owner->*function)();
    }
}

}  // namespace tidewheel::inline runtime
