/*
 * Default bodies for slots 6, 8, 9 and 10: zero, false, nothing, zero.
 */
#include "IPlugin.h"

namespace CorvaneC_SDK_105 {

uintptr_t IPlugin::Unnamed6() { return 0; }
bool IPlugin::Unnamed8() { return false; }
void IPlugin::Unnamed9(uintptr_t) {}
uintptr_t IPlugin::Unnamed10() { return 0; }

} // namespace CorvaneC_SDK_105
