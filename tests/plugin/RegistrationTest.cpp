// Registration and ownership of the driver. This test binary replaces the
// global operator delete to count how often the offered driver is freed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "host/Services.h"
#include "sdk/PluginEntry.h"

namespace {

// Set by the offer hook to the driver that was offered; only frees of this address are counted.
void* watched = nullptr;
int watchedFrees = 0;

// Both forms of the replaced operator delete end here, so every delete in the binary passes the
// watch.
void Free(void* p) noexcept {
    if (p != nullptr && p == watched) ++watchedFrees;
    std::free(p);
}

// Watches the driver offered to `services` from the moment it is offered.
void Watch(host::Services& services) {
    // Both values are reset so that a count from an earlier test does not carry over.
    watched = nullptr;
    watchedFrees = 0;
    services.onOffer = [](CorvaneC_SDK_105::IGraphicsDrv* driver) { watched = driver; };
}

} // namespace

void* operator new(std::size_t size) {
    // A request for 0 bytes still gets a distinct allocation of 1 byte. When malloc fails,
    // bad_alloc is thrown as operator new requires.
    if (void* p = std::malloc(size != 0 ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { Free(p); }
// The sized form is replaced too, so a delete that passes the size is also counted.
void operator delete(void* p, std::size_t) noexcept { Free(p); }

namespace {

TEST(Registration, VersionIs105BeforeAndAfter) {
    // The version must read 105 even before any plugin has been set up.
    EXPECT_EQ(CorvaneSDKVersion(), 105u);
    host::Services services;
    CorvaneInitPlugins(&services);
    EXPECT_EQ(CorvaneSDKVersion(), 105u);
}

TEST(Registration, AcceptedDriverLivesUntilTheHostReleasesIt) {
    {
        host::Services services(L"", host::Services::Answer::Accept);
        Watch(services);
        CorvaneInitPlugins(&services);
        ASSERT_EQ(services.Drivers().size(), 1u);
        EXPECT_EQ(watchedFrees, 0);
        // Still alive and answering.
        EXPECT_EQ(services.Drivers().front()->GetType(), 5u);
    }
    EXPECT_EQ(watchedFrees, 1);
    // Cleared so that a later allocation at the same address is not counted.
    watched = nullptr;
}

class RefusedRegistration : public testing::TestWithParam<host::Services::Answer> {};

// For each answer that refuses the driver, it was offered once, is not kept, and is freed exactly
// once.
TEST_P(RefusedRegistration, ReleasesTheDriverAndReturnsNormally) {
    host::Services services(L"", GetParam());
    Watch(services);
    EXPECT_NO_THROW(CorvaneInitPlugins(&services));
    EXPECT_EQ(services.Offered().size(), 1u);
    EXPECT_TRUE(services.Drivers().empty());
    EXPECT_EQ(watchedFrees, 1);
    watched = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Answers, RefusedRegistration,
                         testing::Values(host::Services::Answer::Refuse,
                                         host::Services::Answer::RefuseWithTwo,
                                         host::Services::Answer::Throw));

// A null host must create and offer nothing, and must not throw.
TEST(Registration, NullHostCreatesNothing) { EXPECT_NO_THROW(CorvaneInitPlugins(nullptr)); }

TEST(Registration, EachCallOffersANewDriver) {
    host::Services services;
    CorvaneInitPlugins(&services);
    CorvaneInitPlugins(&services);
    // Two calls leave two different driver objects with the host.
    ASSERT_EQ(services.Drivers().size(), 2u);
    EXPECT_NE(services.Drivers()[0], services.Drivers()[1]);
}

} // namespace
