/*
 * Gives the graphics-driver interface its plug-in type answer, 5.
 */
#include "IGraphicsDrv.h"

namespace CorvaneC_SDK_105 {

uint32_t IGraphicsDrv::GetType() { return kGraphicsDriverType; }

} // namespace CorvaneC_SDK_105
