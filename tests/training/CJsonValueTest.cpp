// SPDX-License-Identifier: GPL-3.0-or-later
// The small JSON value: what it writes reads back, what is not JSON is refused.

#include <gtest/gtest.h>

#include <clocale>

#include "training/CJsonValue.h"

namespace {

TEST(JsonValue, WritesCompactlyAndReadsBack) {
    CJsonValue o = CJsonValue::Object();
    o.Set("n", CJsonValue::Number(3));
    o.Set("x", CJsonValue::Number(0.625));
    o.Set("s", CJsonValue::String("a\"b\\c\n\x01/"));
    o.Set("list", CJsonValue::Array().Push(CJsonValue::Bool(true)).Push(CJsonValue()));
    const std::string text = o.Write();
    EXPECT_EQ(text, R"({"n":3,"x":0.625,"s":"a\"b\\c\n\u0001/","list":[true,null]})");
    CJsonValue back;
    ASSERT_TRUE(CJsonValue::Parse(text, back));
    EXPECT_EQ(back.Write(), text);
    EXPECT_EQ(back.Find("s")->AsString(), "a\"b\\c\n\x01/");
    EXPECT_EQ(back.Find("missing"), nullptr);
}

TEST(JsonValue, ReadsEscapesAndNumbersWhateverTheLocale) {
    // Qt sets the C library's locale from the environment; a comma locale
    // (where one is installed) must not change how numbers are read or written.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    CJsonValue v;
    ASSERT_TRUE(CJsonValue::Parse(R"( [ -1.5e2 , "\u00e9\ud83d\ude00\t" , {} , [] ] )", v));
    ASSERT_EQ(v.Items().size(), 4u);
    EXPECT_EQ(v.Items()[0].AsNumber(), -150.0);
    EXPECT_EQ(v.Items()[1].AsString(), "\xc3\xa9\xf0\x9f\x98\x80\t");
    EXPECT_EQ(CJsonValue::Number(0.5).Write(), "0.5");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(JsonValue, RefusesWhatIsNotOneWholeValue) {
    for (const char* bad : {"", "{", R"({"a":1)", R"({"a":1,})", R"({"a" 1})", "[1,]", "[1 2]",
                            R"("abc)", "\"a\nb\"", R"("\x")", R"("\ud800")", "01x", "1e999", "tru",
                            "{} {}", "nul", R"({"a":1}garbage)", "NaN"}) {
        CJsonValue v = CJsonValue::Number(7);
        EXPECT_FALSE(CJsonValue::Parse(bad, v)) << bad;
        EXPECT_EQ(v.AsNumber(), 7) << bad;  // left unchanged
    }
    std::string deep(200, '[');
    deep += std::string(200, ']');
    CJsonValue v;
    EXPECT_FALSE(CJsonValue::Parse(deep, v));
}

}  // namespace
