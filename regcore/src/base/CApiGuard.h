#pragma once

// Runs the body of an exported C function and turns any escaping exception
// (std::bad_alloc from a std::string, std::filesystem errors) into the
// function's failure value: nothing may unwind through a C caller.

#include <utility>

namespace regcore::base {

template <typename Result, typename Body>
Result guarded(Result failure, Body&& body) noexcept {
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        return failure;
    }
}

}  // namespace regcore::base
