// A virtual-table entry the driver never calls; it keeps the entries after
// it on their slot numbers. The host objects of this folder are types of
// their own, unrelated to the driver's declarations, as a real host's are.
#pragma once

#define HOSTILE_UNUSED_SLOT(n) \
    virtual void unusedSlot##n() {}
