/*
 * Records every report and answers 1 to go on or 0 to stop.
 */
#include "Progress.h"

namespace host {

Progress::Progress(size_t stopAtCall) : stopAtCall(stopAtCall) {}

uint8_t Progress::Report(const wchar_t* status, uint32_t percent) {
    reports.push_back({status != nullptr ? status : L"", percent});
    // Size is at least 1 here, so 0 never stops.
    bool goOn = reports.size() != stopAtCall;
    if (onReport && !onReport(reports.back())) goOn = false;
    return goOn ? 1 : 0;
}

} // namespace host
