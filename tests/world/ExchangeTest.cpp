// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/Exchange.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// Checks the text keys of the exchange fields, then the comparison of two exchanges. Every field
// must turn into a key and back into itself, and inserting into the set fails on a key that two
// fields share.
TEST(Exchange, EveryFieldHasItsOwnKeyAndIsFoundByIt) {
    std::set<std::string> keys;
    for (ExchangeField field : AllExchangeFields()) {
        std::string key = ExchangeFieldKey(field);
        EXPECT_FALSE(key.empty());
        EXPECT_TRUE(keys.insert(key).second) << key;
        ASSERT_TRUE(ExchangeFieldFromKey(key).has_value()) << key;
        EXPECT_EQ(*ExchangeFieldFromKey(key), field);
    }
    // A new field needs this number raised. The unknown keys below show that matching is exact in
    // case and spaces.
    EXPECT_EQ(keys.size(), 13u);
    for (const char* unknown : {"", "RST", "zone", "serial "})
        EXPECT_FALSE(ExchangeFieldFromKey(unknown).has_value()) << unknown;
}

TEST(Exchange, DifferencesNameEachFieldThatDiffersOrIsMissingOnOneSide) {
    Exchange sent;
    sent.Set(ExchangeField::kRst, "59");
    sent.Set(ExchangeField::kCqZone, "14");
    sent.Set(ExchangeField::kName, "MIKE");

    Exchange logged = sent;
    EXPECT_TRUE(sent.Differences(logged).empty());
    EXPECT_EQ(sent, logged);

    logged.Set(ExchangeField::kCqZone, "15");
    logged.Clear(ExchangeField::kName);
    logged.Set(ExchangeField::kState, "OH");
    // The zone differs, the state is only in logged and the name only in sent. The state comes
    // before the name although it was set last, so the result does not follow the order of the Set
    // calls.
    EXPECT_EQ(sent.Differences(logged),
              (std::vector<ExchangeField>{ExchangeField::kCqZone, ExchangeField::kState,
                                          ExchangeField::kName}));
    EXPECT_EQ(logged.Get(ExchangeField::kName), "");
    EXPECT_FALSE(logged.Has(ExchangeField::kName));
}
