/*
 * Checks Str_To_Int with a table of texts and their values, a table of texts that must throw an
 * Error, and one text with a NUL inside. Failures in the tables print the text in quotes, which
 * makes blanks visible.
 */
#include "base/str_to_int.h"

#include <gtest/gtest.h>

#include "base/error.h"

namespace tallyhawk {
namespace {

struct Valid {
  const char* text;
  std::int32_t value;
};

// Hexadecimal fills all 32 bits, so $FFFFFFFF is -1, while decimal 2147483648 is refused below.
// Leading zeros do not count: $000000001 has nine digits and still gives 1.
TEST(StrToIntTest, ConvertsValidTexts) {
  const Valid cases[] = {
      {"0", 0},
      {"7", 7},
      {"  7", 7},
      {"+15", 15},
      {"-15", -15},
      {"007", 7},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"$1F", 31},
      {"x1f", 31},
      {"X10", 16},
      {"0x10", 16},
      {"0XfF", 255},
      {"$FFFFFFFF", -1},
      {"$80000000", INT32_MIN},
      {"$000000001", 1},
      {"  $10", 16},
  };
  for (const Valid& c : cases) EXPECT_EQ(Str_To_Int(c.text), c.value) << "'" << c.text << "'";
}

TEST(StrToIntTest, RejectsInvalidTextsWithTheExactMessage) {
  const char* cases[] = {"",
                         " ",
                         "7 ",
                         "abc",
                         "1.5",
                         "2147483648",
                         "-2147483649",
                         "+",
                         "-",
                         "$",
                         "0x",
                         "x",
                         "$123456789",
                         "-$10",
                         "+0x10",
                         "\t7",
                         "1e3",
                         "--1",
                         "99999999999999999999"};
  for (const char* text : cases) {
    try {
      Str_To_Int(text);
      // Reached only when nothing was thrown; ADD_FAILURE records that and lets the loop go on.
      ADD_FAILURE() << "'" << text << "' converted";
    } catch (const Error& error) {
      EXPECT_EQ(error.what(), "'" + std::string(text) + "' is not a valid integer value");
    }
  }
}

TEST(StrToIntTest, NulBytesAreShownAsQuestionMarks) {
  try {
    // The length 3 keeps the bytes from the NUL on. The literal is split because \02 would be read
    // as one octal escape.
    Str_To_Int(
        std::string("1\0"
                    "2",
                    3));
    FAIL() << "converted";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "'1?2' is not a valid integer value");
  }
}

}  // namespace
}  // namespace tallyhawk
