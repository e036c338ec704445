// Where a scene build reports how far it has come: a status line and a
// percentage. Answers false when the user asked to stop. Empty: nobody
// listens, and nothing stops the build.
#pragma once

#include <cstdint>
#include <functional>

namespace rt {

using BuildProgress = std::function<bool(const wchar_t* status, uint32_t percent)>;

} // namespace rt
