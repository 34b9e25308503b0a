#include "run/settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "base/error_codes.h"
#include "convert/borders.h"
#include "support/failure_code.h"
#include "support/visible.h"

namespace quorval {
namespace {

// Each call gets a fresh store, so text claimed by one case cannot use up the room of the next.
// The returned settings own their strings and outlive the source and the store.
Settings read(std::string_view bytes) {
  MemorySource source(bytes);
  TextStore store;
  return read_settings_from(source, store);
}

// The settings are dropped, since what counts is how the reading ended; input that reads through
// gives testing::kNoFailure.
ErrorCode failure_of(std::string_view bytes) {
  return testing::failure_code([&] { read(bytes); });
}

// The name becomes part of the test's name, so it must be unique in the table and made of letters
// and digits. The file is a std::string because it may hold NULs.
struct SettingsCase {
  const char* name;
  std::string file;
  std::string home, screens, title;
  float border_number;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SettingsCase.
void PrintTo(const SettingsCase& c, std::ostream* out) {
  *out << c.name << ": \"" << testing::visible(c.file) << '"';
}

class ReadSettings : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(ReadSettings, ItemsAreReadByTheRules) {
  const SettingsCase& c = GetParam();
  const Settings settings = read(c.file);
  EXPECT_EQ(settings.home_directory, c.home);
  EXPECT_EQ(settings.screens_directory, c.screens);
  EXPECT_EQ(settings.title_text, c.title);
  EXPECT_EQ(settings.border_number, c.border_number);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadSettings,
    ::testing::Values(
        SettingsCase{"CrLfLines", "C:\\BBS\r\nC:\\BBS\\SCR\r\nMy Board\r\n2\r\n", "C:\\BBS",
                     "C:\\BBS\\SCR", "My Board", 2.0f},
        SettingsCase{"CrOnlyLines", "h\rs\rt\r3\r", "h", "s", "t", 3.0f},
        SettingsCase{"NoFinalLineEnd", "h\r\ns\r\nt\r\n3", "h", "s", "t", 3.0f},
        SettingsCase{"CommaSeparatesItemsOnOneLine", "home,screens\r\ntitle\r\n1\r\n", "home",
                     "screens", "title", 1.0f},
        SettingsCase{"UnquotedCommaCutsTitle", "h\r\ns\r\nAlpha, Beta\r\n3\r\n", "h", "s", "Alpha",
                     0.0f},
        SettingsCase{"QuotedTitleKeepsComma", "h\r\ns\r\n\"Alpha, Beta\"\r\n3\r\n", "h", "s",
                     "Alpha, Beta", 3.0f},
        SettingsCase{"QuotedTitleKeepsBlanks", "h\r\ns\r\n\"  Alpha  \"\r\n3\r\n", "h", "s",
                     "  Alpha  ", 3.0f},
        SettingsCase{"UnquotedBlanksTrimmed", "h\r\ns\r\n  Alpha  \r\n3\r\n", "h", "s", "Alpha",
                     3.0f},
        SettingsCase{"LeadingTabTrimmedTrailingTabKept", "\th\t\r\ns  \r\nt\r\n1\r\n", "h\t", "s",
                     "t", 1.0f},
        SettingsCase{"QuoteInsideUnquotedItemStays", "h\r\ns\r\nsay \"hi\"\r\n1\r\n", "h", "s",
                     "say \"hi\"", 1.0f},
        SettingsCase{"QuotedItemSpansLineEnds", "h\r\ns\r\n\"a\r\nb\"\r\n2\r\n", "h", "s", "a\r\nb",
                     2.0f},
        SettingsCase{"ByteAfterClosingQuoteBeginsNextItem", "h\r\ns\r\n\"t\"2\r\n", "h", "s", "t",
                     2.0f},
        SettingsCase{"UnclosedQuoteRunsToEnd", "h\r\ns\r\n2\r\n\"rest", "h", "s", "2", 0.0f},
        SettingsCase{"EmptyLineIsAnItem", "h\r\ns\r\n\r\nMy Title\r\n3\r\n", "h", "s", "", 0.0f},
        SettingsCase{"EmptyFourthLineIsZero", "h\r\ns\r\nt\r\n\r\n", "h", "s", "t", 0.0f},
        SettingsCase{"NulBytesVanish",
                     "h\0o\0me\r\ns\r\nt\r\n\0"
                     "2\0\r\n"s,
                     "home", "s", "t", 2.0f},
        SettingsCase{"CtrlZAfterFourthItemChangesNothing", "h\r\ns\r\nt\r\n2\x1aZ", "h", "s", "t",
                     2.0f},
        SettingsCase{"LoneLfDroppedInsideItem", "h\r\ns\r\nti\ntle\r\n1\r\n", "h", "s", "title",
                     1.0f},
        SettingsCase{"CrAfterLoneLfDropped", "h\r\ns\r\nti\n\rtle\r\n1\r\n", "h", "s", "title",
                     1.0f},
        SettingsCase{"LfCrLfStaysInsideTheItem", "a\n\r\nb\r\nc\r\nt\r\n1\r\n", "ab", "c", "t",
                     1.0f},
        SettingsCase{"NumberThenComment", "h\r\ns\r\nt\r\n2 blue frame\r\n", "h", "s", "t", 2.0f},
        SettingsCase{"EverythingAfterFourthIgnored", "h,s,t,3,\"unclosed", "h", "s", "t", 3.0f}),
    [](const ::testing::TestParamInfo<SettingsCase>& param_info) { return param_info.param.name; });

TEST(ReadSettingsFailures, EndBeforeAnItemIsInputPastEnd) {
  EXPECT_EQ(failure_of(""), kInputPastEndOfFile);
  EXPECT_EQ(failure_of("h\r\ns\r\nt\r\n"), kInputPastEndOfFile);
  EXPECT_EQ(failure_of("h\r\ns\r\nt\r\n    "), kInputPastEndOfFile);
  // Ctrl-Z ends the data, so the third item is missing although bytes follow.
  EXPECT_EQ(failure_of("h\r\ns\r\n\x1at\r\n2\r\n"), kInputPastEndOfFile);
  // With LF-only lines the first item takes everything up to the first comma or the end.
  EXPECT_EQ(failure_of("h\ns\nt\n2\n"), kInputPastEndOfFile);
  // The items are "hst2", "x", "y" and "z"; a fourth item that is no number gives 0 instead of a
  // failure.
  EXPECT_EQ(failure_of("h\ns\nt\n2\n,x,y,z"), testing::kNoFailure);
}

// Which item was missing, and the hint when lone LFs are why.
TEST(ReadSettingsFailures, EndBeforeAnItemNamesTheItem) {
  const std::string lf_hint =
      "its lines end in LF alone: write CR LF line ends, or separate the items with commas";
  const std::tuple<std::string, std::string, std::string> cases[] = {
      {"", "ends before its first item", ""},
      {"h\r\n", "ends before its second item", ""},
      {"h\r\ns\r\n", "ends before its third item", ""},
      {"h\r\ns\r\nt\r\n", "ends before its fourth item", ""},
      {"h\ns\nt\n2\n", "ends before its second item", lf_hint},
      {"h,s\nt\n2\n", "ends before its third item", lf_hint},
      {"h\r\ns\r\n\"t\nx\"", "ends before its fourth item", ""},  // an LF quoted on purpose
      {"h\r\ns\r\n\"Harbour Light\r\n2\r\n", "ends before its fourth item",
       "the double quote that opens its third item, the title, is never closed, so that item "
       "took the rest of the file"},
      {"\"h\r\ns\r\nt\r\n2\r\n", "ends before its second item",
       "the double quote that opens its first item, the home directory, is never closed, so "
       "that item took the rest of the file"},
      {"h,\"s\nt\n2\n", "ends before its third item",
       "the double quote that opens its second item, the screens directory, is never closed, "
       "so that item took the rest of the file"},
      {"h\ns\n\"t\n2\n", "ends before its second item", lf_hint},  // the quote is in item one
  };
  for (const auto& [file, reason, hint] : cases) {
    try {
      read(file);
      ADD_FAILURE() << "no failure: " << testing::visible(file);
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code, kInputPastEndOfFile);
      EXPECT_EQ(failure.reason, reason) << testing::visible(file);
      EXPECT_EQ(failure.hint, hint) << testing::visible(file);
    }
  }
}

TEST(ReadSettings, ByteOrderMarkAtTheStartIsPassedOver) {
  const Settings marked = read("\xEF\xBB\xBF\"/h\"\r\ns\r\nt\r\n2\r\n");
  EXPECT_TRUE(marked.skipped_byte_order_mark);
  EXPECT_EQ(marked.home_directory, "/h") << "the quote after the mark still opens the item";
  EXPECT_EQ(marked.border_number, 2.0f);
  // Anywhere else, and a mark cut short, stay as they are.
  const Settings later = read("h\r\n\xEF\xBB\xBFs\r\nt\r\n2\r\n");
  EXPECT_FALSE(later.skipped_byte_order_mark);
  EXPECT_EQ(later.screens_directory, "\xEF\xBB\xBFs");
  const Settings partial = read("\xEF\xBBh\r\ns\r\nt\r\n2\r\n");
  EXPECT_FALSE(partial.skipped_byte_order_mark);
  // The two bytes that matched were already taken from the reader when "h" broke the match, so
  // they are replayed ahead of it.
  EXPECT_EQ(partial.home_directory, "\xEF\xBBh");
  // NULs are ignored in the mark as everywhere else.
  const Settings with_nuls = read(std::string("\0\xEF\0\xBB\xBF/h\r\ns\r\nt\r\n2\r\n", 19));
  // The length is given because the text begins with a NUL. It counts 18 written bytes and the
  // literal's closing NUL, which stands after the fourth item's line end and is not read.
  EXPECT_TRUE(with_nuls.skipped_byte_order_mark);
  EXPECT_EQ(with_nuls.home_directory, "/h");
  const Settings first_byte_only = read("\xEF,s,t,2");
  EXPECT_FALSE(first_byte_only.skipped_byte_order_mark);
  EXPECT_EQ(first_byte_only.home_directory, "\xEF");
  EXPECT_EQ(first_byte_only.screens_directory, "s");
}

TEST(ReadSettingsFailures, LfOnlyFileIsOneItemWithoutItsLfs) {
  const Settings settings = read("/h\n/s\nT\n2\n,x,y,3");
  // The LFs vanish and the first comma ends the item; x, y and 3 then fill the other three.
  EXPECT_EQ(settings.home_directory, "/h/sT2");
  EXPECT_EQ(settings.border_number, 3.0f);
}

TEST(ReadSettingsFailures, HugeItemRunsOutOfStringSpace) {
  // Without a separator this is one item, and each of its bytes claims room in the store. A short
  // file of this kind would fail with kInputPastEndOfFile at its second item instead.
  const std::string file(kTextStoreCapacity + 10, 'x');
  EXPECT_EQ(failure_of(file), kOutOfStringSpace);
}

// Bytes that belong to no item are passed over, but not without end, wherever they stand and
// however they add up; bytes of an item do not count toward the bound.
TEST(ReadSettingsFailures, BytesForNoItemAreBounded) {
  const std::size_t bound = static_cast<std::size_t>(kMaxPassedBytes);
  const struct {
    const char* name;
    std::string file;
    bool fails;
  } cases[] = {
      {"NULs alone", std::string(bound + 1, '\0'), true},
      {"NULs up to the bound, then the items", std::string(bound, '\0') + "/h\r\n/s\r\nT\r\n2\r\n",
       false},
      {"blanks before an item", "/h\r\n" + std::string(bound + 1, ' '), true},
      {"lone LFs in the title", "/h\r\n/s\r\nT" + std::string(bound + 1, '\n') + "\r\n2\r\n", true},
      {"NULs and blanks together",
       std::string(bound / 2, '\0') + "/h\r\n" + std::string(bound / 2 + 1, ' '), true},
      {"NULs after the fourth item", "/h\r\n/s\r\nT\r\n2\r\n" + std::string(bound + 1, '\0'),
       false},
      {"an item's own blanks beside NULs",
       std::string(bound / 2 + 1, '\0') + "/h\r\n/s\r\n\"" + std::string(bound / 2 + 1, ' ') +
           "\"\r\n2\r\n",
       false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(failure_of(c.file), c.fails ? kOutOfStringSpace : testing::kNoFailure) << c.name;
  }
}

struct NumberCase {
  const char* text;
  float value;
  int border;
};

TEST(NumericItem, ValueAndBorderChoice) {
  const NumberCase cases[] = {
      {"1", 1.0f, 1},     {"2", 2.0f, 2},         {"3", 3.0f, 3},
      {"  3  ", 3.0f, 3}, {"3.0", 3.0f, 3},       {"3E0", 3.0f, 3},
      {"3d0", 3.0f, 3},   {"30E-1", 3.0f, 3},     {"+3", 3.0f, 3},
      {".3e1", 3.0f, 3},  {"0", 0.0f, 1},         {"4", 4.0f, 1},
      {"-2", -2.0f, 1},   {"2.5", 2.5f, 1},       {"", 0.0f, 1},
      {"word", 0.0f, 1},  {"2.0000001", 2.0f, 2}, {"2.0000002", 2.0000002f, 1},
      {"&H3", 3.0f, 3},   {"&h1F", 31.0f, 1},     {"&O3", 3.0f, 3},
      {"&2", 2.0f, 2},    {"&o17", 15.0f, 1},     {"2\t\n", 2.0f, 2},
      {"\t2", 2.0f, 2},   {"2\t.\t5", 2.5f, 1},   {"3E", 3.0f, 3},
      {"3E+", 3.0f, 3},   {"2x", 2.0f, 2},        {"-", 0.0f, 1},
      {"\"3\"", 0.0f, 1}, {"20D-1", 2.0f, 2},     {"1E-99999", 0.0f, 1},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.text);
    const float value = numeric_item_value(c.text);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(choose_border(value).number, c.border);
  }
}

TEST(NumericItem, TooLargeForSinglePrecisionSelectsBorderOne) {
  // strtof returns infinity on overflow, and the conversion passes that on as the value.
  const float value = numeric_item_value("1E99999");
  EXPECT_TRUE(std::isinf(value));
  EXPECT_EQ(choose_border(value).number, 1);
}

}  // namespace
}  // namespace quorval
