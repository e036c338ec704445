// The two ways a driver operation keeps exceptions inside the plug-in. Both
// answer a value-initialised result (null, 0, false) after a failure.
#pragma once

#include <exception>
#include <new>
#include <type_traits>

#include "IString.h"

namespace CorvaneC_SDK_105 {

namespace detail {

inline void WriteError(IString* error, const char* message) noexcept {
    if (error == nullptr) return;
    try {
        error->SetUTF8(message);
    } catch (...) {
        // The host's own string failed; nothing more can be told.
    }
}

template <typename Body>
using ResultOf = std::invoke_result_t<Body&>;

} // namespace detail

// For the operations that receive an error string: a failure's text goes to
// `error`; on success `error` is left as the host passed it.
template <typename Body>
detail::ResultOf<Body> ReportingErrors(IString* error, Body&& body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        // One text for every runtime, as hosts show it to users.
        detail::WriteError(error, "bad allocation");
    } catch (const std::exception& e) {
        detail::WriteError(error, e.what());
    } catch (char* text) {
        detail::WriteError(error, text);
    } catch (const char* text) {
        detail::WriteError(error, text);
    } catch (...) {
        detail::WriteError(error, "Unhandled exception");
    }
    return detail::ResultOf<Body>();
}

// For every other operation: any failure ends it silently.
template <typename Body>
detail::ResultOf<Body> NeutralOnError(Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return detail::ResultOf<Body>();
    }
}

} // namespace CorvaneC_SDK_105
