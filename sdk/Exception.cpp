/*
 * Keeps the message converted once to UTF-8 and hands it out from what().
 */
#include "Exception.h"

#include "TextConversion.h"

namespace CorvaneC_SDK_105 {

Exception::Exception(const wchar_t* message) : message(ToUTF8(message)) {}

const char* Exception::what() const noexcept { return message.c_str(); }

} // namespace CorvaneC_SDK_105
