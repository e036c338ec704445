// The error raised inside driver operations; its message is UTF-8 converted
// from a wide text. It never crosses the plug-in boundary.
#pragma once

#include <exception>
#include <string>

namespace CorvaneC_SDK_105 {

class Exception : public std::exception {
public:
    explicit Exception(const wchar_t* message);
    const char* what() const noexcept override;

private:
    std::string message;
};

} // namespace CorvaneC_SDK_105
