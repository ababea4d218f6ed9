// A lent list keeps its room for the next borrower, and a borrower inside another gets its own.
#include "engine/core/ScratchList.hpp"

#include <gtest/gtest.h>

namespace {

TEST(ScratchListTest, ComesBackEmptyWithItsRoomAndNestedBorrowersGetTheirOwn) {
    const int* room = nullptr;
    {
        engine::ScratchList<int> outer;
        outer->assign(100, 7);
        room = outer->data();
        engine::ScratchList<int> inner;
        EXPECT_TRUE(inner->empty());
        inner->push_back(1);
        EXPECT_NE(inner->data(), room);
        EXPECT_EQ(outer->size(), 100u) << "the inner borrower leaves the outer list alone";
    }
    // The outer list went back last, so it is lent first: empty, with the room it had.
    engine::ScratchList<int> again;
    EXPECT_TRUE(again->empty());
    EXPECT_GE(again->capacity(), 100u);
    EXPECT_EQ(again->data(), room);
}

}  // namespace
