/*
 * Checks that Seed construction and destruction are reported through the garden hooks. After the
 * fixture's recordSeedHooks, each new Seed's id is appended to seedsMade and each destroyed one to
 * seedsGone, in the order they happen.
 */
#include "garden/GardenHooks.h"
#include "garden/Seed.h"

#include "GardenFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

class SeedTest : public GardenTest {};

TEST_F(SeedTest, EachSeedIsAnnouncedWhenMadeAndWhenGone) {
    recordSeedHooks();
    std::unique_ptr<Seed> a(new Seed);
    std::unique_ptr<Seed> b(new Seed);
    const std::uintptr_t first = seedId(a.get());
    const std::uintptr_t second = seedId(b.get());
    EXPECT_EQ(seedsMade, (std::vector<std::uintptr_t>{first, second}));
    EXPECT_EQ(a->x(), 0.0f);
    EXPECT_EQ(a->y(), 0.0f);
    EXPECT_TRUE(seedsGone.empty());
    a.reset();
    b.reset();
    EXPECT_EQ(seedsGone, (std::vector<std::uintptr_t>{first, second}));
}

// The first Seed lives and dies before recordSeedHooks, and the size check shows it left no
// record. Assigning a default GardenHooks afterwards means the later destruction reaches nobody.
TEST_F(SeedTest, NothingIsToldWithoutHooks) {
    { Seed noHookAtAll; }
    recordSeedHooks();
    std::unique_ptr<Seed> late(new Seed);
    ASSERT_EQ(seedsMade.size(), 1u);
    // Destroyed after the hooks were emptied: nobody is told.
    gardenHooks = GardenHooks();
    late.reset();
    EXPECT_TRUE(seedsGone.empty());
}
