/*
 * Checks two exception barriers. ReportingErrors runs a callable, and if it throws, it writes a
 * message into the host error string and answers a null result. NeutralOnError swallows any
 * failure and answers zero or false. The parameterized cases pair each kind of thrown object with
 * the exact message it must produce. The remaining tests cover success, a null error string, and
 * wide text carried over as UTF-8.
 */
#include "sdk/ErrorHandlers.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "sdk/Exception.h"
#include "sdk/HostString.h"

using namespace CorvaneC_SDK_105;

namespace {

// A mutable array, so that the thrown object is a char* rather than a const char*; this reaches a
// different catch clause from the string literal case.
char modifiableText[] = "modifiable text";

// One failure kind: the name used as the test suffix, a callable that throws, and the exact UTF-8
// text expected in the error string.
struct HandlerCase {
    const char* name;
    std::function<void()> raise;
    const char* expected;
};

class ErrorStringHandlers : public testing::TestWithParam<HandlerCase> {};

TEST_P(ErrorStringHandlers, WriteTheFailureIntoTheErrorString) {
    HostString error;
    error.SetUTF8("untouched");
    int* answer = ReportingErrors(&error, [&]() -> int* {
        GetParam().raise();
        // Never reached, since raise always throws; it only fixes the result type as int*, so that
        // a failure can be seen to give nullptr.
        return reinterpret_cast<int*>(&error);
    });
    EXPECT_EQ(answer, nullptr);
    EXPECT_STREQ(error.GetUTF8(), GetParam().expected);
}

// Anything that is neither an Exception, a std::exception nor narrow text, such as the int 42,
// must still be caught and reported with the generic text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorStringHandlers,
    testing::Values(
        HandlerCase{"sdk_exception", [] { throw Exception(L"Can't create Win32 main window"); },
                    "Can't create Win32 main window"},
        HandlerCase{"standard_error", [] { throw std::runtime_error("bad allocation"); },
                    "bad allocation"},
        HandlerCase{"allocation_failure", [] { throw std::bad_alloc(); }, "bad allocation"},
        HandlerCase{"narrow_text", [] { throw static_cast<char*>(modifiableText); },
                    "modifiable text"},
        HandlerCase{"constant_narrow_text", [] { throw "constant text"; }, "constant text"},
        HandlerCase{"anything_else", [] { throw 42; }, "Unhandled exception"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ErrorStringHandlers, SuccessLeavesTheErrorStringAlone) {
    HostString error;
    error.SetUTF8("as the host passed it");
    EXPECT_EQ(ReportingErrors(&error, [] { return 7; }), 7);
    EXPECT_STREQ(error.GetUTF8(), "as the host passed it");
}

TEST(ErrorStringHandlers, NoErrorStringStillCatches) {
    // With a null error string there is nowhere to write the message, but the throw must still not
    // escape.
    EXPECT_NO_THROW(ReportingErrors(nullptr, [] { throw 1; }));
}

TEST(ErrorStringHandlers, SdkExceptionCarriesWideTextAsUtf8) {
    HostString error;
    ReportingErrors(&error, [] { throw Exception(L"mode \u00E9"); });
    EXPECT_STREQ(error.GetUTF8(), "mode \xC3\xA9");
}

TEST(NeutralHandler, AnyFailureGivesTheNeutralAnswer) {
    EXPECT_EQ(NeutralOnError([]() -> int { throw 1; }), 0);
    EXPECT_FALSE(NeutralOnError([]() -> bool { throw std::bad_alloc(); }));
    EXPECT_EQ(NeutralOnError([] { return 3; }), 3);
    // The flag shows the callable really ran before its failure was swallowed.
    bool ran = false;
    NeutralOnError([&] {
        ran = true;
        throw "x";
    });
    EXPECT_TRUE(ran);
}

} // namespace
