// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "library/CPositionTree.h"

namespace {

// Random takes and puts, each checked against a plain array doing the same.
TEST(CPositionTree, FollowsAnArrayThroughTakesAndPuts) {
    struct Case {
        int count;
        std::uint32_t seed;
        int steps;
    };
    // A count of 1 empties the tree on each take, so the put that follows always goes into an
    // empty tree at place 0.
    const Case cases[] = {{1, 1, 10}, {2, 7, 50}, {3, 11, 200}, {17, 5, 500}, {1000, 3, 5000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        CPositionTree tree(c.count);
        std::vector<int> expected(static_cast<size_t>(c.count));
        std::iota(expected.begin(), expected.end(), 0);
        ASSERT_EQ(tree.Items(), expected);

        std::uint32_t state = c.seed;
        // The unsigned state wraps modulo 2^32, which keeps the sequence the same on each run. The
        // low bits of such a generator repeat quickly, so eight are dropped before the remainder:
        // seed 7 with n = 2 gives 13397077 % 2 = 1.
        auto below = [&state](int n) {
            state = state * 1103515245u + 12345u;
            return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(n));
        };
        for (int step = 0; step < c.steps; ++step) {
            const int from = below(c.count);
            const int item = tree.RemoveAt(from);
            ASSERT_EQ(item, expected[from]);
            expected.erase(expected.begin() + from);
            ASSERT_EQ(tree.Count(), c.count - 1);
            // Count() itself is a valid place: the end.
            const int to = below(c.count);
            tree.InsertBefore(to, item);
            expected.insert(expected.begin() + to, item);
            // Listing 1000 items at each step would be slow, so the large case compares in full at
            // steps 0, 500 and so on up to 4500, ten times, and once more after the loop.
            if (c.count < 100 || step % 500 == 0) {
                ASSERT_EQ(tree.Items(), expected);
            }
        }
        EXPECT_EQ(tree.Items(), expected);
    }
}

TEST(CPositionTree, EmptiesAndRefills) {
    CPositionTree tree(5);
    std::vector<int> taken;
    // Always the middle one, then always the last one.
    taken.push_back(tree.RemoveAt(2));
    // The first take left 0 1 3 4, so place 3 holds item 4. Then 0 1 3 remain and come out from
    // the front.
    taken.push_back(tree.RemoveAt(3));
    while (tree.Count() > 0) taken.push_back(tree.RemoveAt(0));
    EXPECT_EQ(taken, (std::vector<int>{2, 4, 0, 1, 3}));
    EXPECT_TRUE(tree.Items().empty());
    // Putting each item before place 0 reverses the order of the takes, and the first put goes
    // into the emptied tree.
    for (int item : taken) tree.InsertBefore(0, item);
    EXPECT_EQ(tree.Items(), (std::vector<int>{3, 1, 0, 4, 2}));

    CPositionTree none(0);
    EXPECT_EQ(none.Count(), 0);
    EXPECT_TRUE(none.Items().empty());
}

}  // namespace
