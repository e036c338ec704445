/*
 * Records each driver offered, tells onOffer, then answers as chosen; only accepted drivers are
 * kept, and the destructor releases them.
 */
#include "Services.h"

#include <stdexcept>

namespace host {

Services::Services(std::wstring screenshotFolder, Answer answer)
    : screenshotFolder(std::move(screenshotFolder)), answer(answer) {}

Services::~Services() {
    for (auto* driver : drivers) driver->Release();
}

const wchar_t* Services::GetScreenshotFolder() { return screenshotFolder.c_str(); }

uint8_t Services::RegisterGraphicsDriver(CorvaneC_SDK_105::IGraphicsDrv* driver) {
    offered.push_back(driver);
    if (onOffer) onOffer(driver);
    // Throw leaves the switch to reach the throw below, as does any value outside the enum.
    switch (answer) {
    case Answer::Accept:
        drivers.push_back(driver);
        return 1;
    case Answer::Refuse:
        return 0;
    case Answer::RefuseWithTwo:
        return 2;
    case Answer::Throw:
        break;
    }
    throw std::runtime_error("registration failed");
}

} // namespace host
