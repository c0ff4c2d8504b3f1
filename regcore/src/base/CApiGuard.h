#pragma once

// The one way every exported C function of regcore (Aecrbs..., Aecrdb...,
// Aecrui...) runs its body: any exception that escapes it (std::bad_alloc
// from a std::string, std::filesystem errors, anything else) becomes the
// function's documented failure value, so nothing unwinds through a C caller.
// Every entry wraps its whole body, argument checks included:
//
//     int AecrbsSomething(const char* text) {
//         return regcore::base::guarded(0, [&] { ... });
//     }

#include <type_traits>
#include <utility>

namespace regcore::base {

// The result type is the body's; `failure` converts to it (0, -1, nullptr).
template <typename Body>
std::invoke_result_t<Body&> guarded(std::type_identity_t<std::invoke_result_t<Body&>> failure,
                                    Body&& body) noexcept {
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        return failure;
    }
}

// The same for a function without a result: an exception is swallowed.
template <typename Body>
void guardedVoid(Body&& body) noexcept {
    try {
        std::forward<Body>(body)();
    } catch (...) {
    }
}

}  // namespace regcore::base
