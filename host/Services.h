// An in-memory host services object: a screenshot folder and a registration
// answer chosen by its owner. Accepted drivers are released when it goes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sdk/HostServices.h"
#include "sdk/IGraphicsDrv.h"

namespace host {

class Services final : public CorvaneC_SDK_105::HostServices {
public:
    enum class Answer { Accept, Refuse, RefuseWithTwo, Throw };

    explicit Services(std::wstring screenshotFolder = L"", Answer answer = Answer::Accept);
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;
    ~Services();

    const wchar_t* GetScreenshotFolder() override;
    uint8_t RegisterGraphicsDriver(CorvaneC_SDK_105::IGraphicsDrv* driver) override;

    // Every driver offered, in order, accepted or not.
    const std::vector<CorvaneC_SDK_105::IGraphicsDrv*>& Offered() const { return offered; }
    // The drivers this host owns.
    const std::vector<CorvaneC_SDK_105::IGraphicsDrv*>& Drivers() const { return drivers; }

    std::wstring screenshotFolder;
    Answer answer;
    // Called with every driver offered, before the answer is given.
    std::function<void(CorvaneC_SDK_105::IGraphicsDrv*)> onOffer;

private:
    std::vector<CorvaneC_SDK_105::IGraphicsDrv*> offered;
    std::vector<CorvaneC_SDK_105::IGraphicsDrv*> drivers;
};

} // namespace host
