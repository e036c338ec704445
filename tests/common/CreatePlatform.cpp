// The backend of test binaries that construct drivers through the plug-in's
// exports: a fake machine of their own that nobody inspects.
#include "tests/common/FakePlatform.h"

namespace platform {

std::unique_ptr<Platform> CreatePlatform() {
    static fake::FakeSystem machine;
    return machine.MakePlatform();
}

} // namespace platform
