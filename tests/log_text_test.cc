/*
 * Reads small logs through LogText, whose calls share one position that moves forward through the
 * text. Text_Value passes over the given number of characters, returns the rest of the line
 * without its last character and leaves the position at the next line.
 */
#include "recorder/log_text.h"

#include <gtest/gtest.h>

namespace tallyhawk {
namespace {

TEST(LogTextTest, LineEndsAtCarriageReturnWithItsLineFeed) {
  LogText log("abcX\r\ndefX\rghiX\n\r\n");
  EXPECT_EQ(log.Text_Value(0), "abc");
  EXPECT_EQ(log.Text_Value(0), "def");
  EXPECT_EQ(log.Text_Value(0), "ghiX") << "a line feed not after a carriage return is a character";
  EXPECT_TRUE(log.At_End());
  EXPECT_FALSE(log.Read_Past_End());
}

// The byte cuts its line short, so the last character dropped is the "o" of "two", and "three" is
// never reached.
TEST(LogTextTest, ByteTwentySixEndsTheText) {
  const std::string content("oneX\r\ntwo\x1AX\r\nthree\r\n");
  LogText log(content);
  EXPECT_EQ(log.Text_Value(0), "one");
  EXPECT_EQ(log.Text_Value(0), "tw");
  EXPECT_TRUE(log.At_End());
  EXPECT_EQ(log.Text_Value(0), "") << "reading at the end yields nothing";
  EXPECT_TRUE(log.Read_Past_End());
}

TEST(LogTextTest, SkipRunsThroughTheLineEndIntoTheNextLine) {
  LogText log("ab\r\ncdefX\r\nnext\r\n");
  // "ab", CR and LF are four characters; two more pass over "cd".
  EXPECT_EQ(log.Text_Value(6), "ef");
  EXPECT_EQ(log.Text_Value(0), "nex");
}

// Fifty of the sixty digits are taken and the last of those is dropped, which leaves 49.
TEST(LogTextTest, NumberTextTakesAtMostFiftyCharacters) {
  const std::string digits(60, '1');
  const std::string content = digits + "\r\nafter \r\n";
  LogText log(content);
  EXPECT_EQ(log.Number_Text(0), std::string(49, '1'));
  EXPECT_EQ(log.Text_Value(0), "after") << "the rest of the long line is passed over";
}

// Arriving at the end is no error; only asking for a further line there sets the mark.
TEST(LogTextTest, PassLineAtTheEndMarksTheLogCutShort) {
  LogText log("only\r\n");
  log.Pass_Line();
  EXPECT_FALSE(log.Read_Past_End());
  log.Pass_Line();
  EXPECT_TRUE(log.Read_Past_End());
}

TEST(LogTextTest, MissingLastLineEndIsNotCutShort) {
  LogText log("a\r\nlastX");
  log.Pass_Line();
  EXPECT_EQ(log.Text_Value(0), "last");
  EXPECT_FALSE(log.Read_Past_End());
}

}  // namespace
}  // namespace tallyhawk
