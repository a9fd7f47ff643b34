/*
 * Checks the two ways of reading numbers from XML text: number() wants the whole text to be a
 * decimal, leadingNumber() accepts trailing text after one.
 */
#include "common/XmlValues.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
TEST(XmlValuesTest, NumbersAreWholeDecimalsAndBlankIsZero) {
    struct Case {
        const char* text;
        double value;
    };
    // Surrounding white space is dropped and blank text is 0, not an error. Values are compared
    // exactly, so a reader that rounds differently from the C++ literals fails.
    const Case cases[] = {{"12.5", 12.5},   {"-0.25", -0.25},    {"  7 ", 7},
                          {"", 0},          {" \n", 0},          {"1e3", 1000},
                          {"+5", 5},        {".5", 0.5},         {"5.", 5},
                          {"0.1", 0.1},     {"17640", 17640},    {"123456789012345678", 123456789012345678.0},
                          {"2.675", 2.675}, {"\t-3.5\r\n", -3.5}};
    for (const Case& c : cases)
        EXPECT_EQ(XmlValues::number(c.text), c.value) << c.text;
    for (const char* text : {"abc", "12abc", "1.2.3", "--1", "+-1", "-", ".", "7 x", "1e"})
        EXPECT_TRUE(std::isnan(XmlValues::number(text))) << text;
}

TEST(XmlValuesTest, LeadingNumbersTakeTheLongestDecimalPrefix) {
    EXPECT_EQ(XmlValues::leadingNumber("06.06"), 6.06);
    EXPECT_EQ(XmlValues::leadingNumber(" 4.5s"), 4.5);
    // The exponent belongs to the prefix, so this gives 20 and not 2.
    EXPECT_EQ(XmlValues::leadingNumber("2e1x"), 20);
    EXPECT_TRUE(std::isnan(XmlValues::leadingNumber("xx")));
}
} // namespace
