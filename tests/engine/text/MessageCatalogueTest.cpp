// Reading .mo catalogues: the files msgfmt writes are read as gettext reads
// them, plural rules pick gettext's form for each count, and damaged files
// are refused whole without reading past their bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/text/MessageCatalogue.h"
#include "engine/text/PluralRule.h"

namespace {

// msgfmt on a small .po written here: the real tool makes the real bytes.
std::string Compile(const std::string& po) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // files.
  const auto dir = std::filesystem::temp_directory_path() / ("spa-mo-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // msgfmt opens the file.
  std::ofstream(dir / "x.po") << po;
  const std::string command = "msgfmt -o '" + (dir / "x.mo").string() + "' '" + (dir / "x.po").string() + "'";
  // An ASSERT would not compile in a function that returns a value, so a failed run is recorded
  // here and the function goes on.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(dir / "x.mo", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove_all(dir);
  return bytes;
}

// The entry with the empty msgid is the catalogue's header, which carries the language and the
// plural rule. By that rule 21 takes form 0, since 21 % 10 is 1 and 21 % 100 is not 11. 22 takes
// form 1, while 12 takes form 2, because 12 % 100 lies between 10 and 20.
const char* kRussian = R"(msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
"Language: ru\n"
"Plural-Forms: nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n"

msgid "Play"
msgstr "Играть"

msgid "Untranslated"
msgstr ""

msgid "{0} coin"
msgid_plural "{0} coins"
msgstr[0] "{0} монета"
msgstr[1] "{0} монеты"
msgstr[2] "{0} монет"
)";

TEST(MessageCatalogue, ReadsWhatMsgfmtWritesWithPluralsAndFallsBackToTheSource) {
  std::string error;
  auto catalogue = engine::MessageCatalogue::FromBytes(Compile(kRussian), &error);
  // Stops the test on failure, since the lines below dereference the result.
  ASSERT_TRUE(catalogue) << error;
  EXPECT_EQ(catalogue->Translate("Play"), "Играть");
  EXPECT_EQ(catalogue->Translate("Untranslated"), "Untranslated");
  EXPECT_EQ(catalogue->Translate("Not in the catalogue"), "Not in the catalogue");
  EXPECT_EQ(catalogue->Header("Language"), "ru");
  struct Case {
    std::uint64_t n;
    const char* form;
  } cases[] = {{1, "{0} монета"},  {2, "{0} монеты"},  {4, "{0} монеты"},   {5, "{0} монет"},  {11, "{0} монет"},
               {12, "{0} монет"},  {21, "{0} монета"}, {22, "{0} монеты"}, {111, "{0} монет"}, {0, "{0} монет"}};
  // 11 and 111 end in 1 but must not take the singular, which catches a rule that looks at the
  // last digit only.
  for (const Case& c : cases) EXPECT_EQ(catalogue->TranslatePlural("{0} coin", "{0} coins", c.n), c.form) << c.n;
  // A counted message the catalogue lacks follows English's rule.
  EXPECT_EQ(catalogue->TranslatePlural("{0} star", "{0} stars", 1), "{0} star");
  EXPECT_EQ(catalogue->TranslatePlural("{0} star", "{0} stars", 3), "{0} stars");
}

TEST(PluralRule, PicksGettextsFormForEachLanguagesRule) {
  // Comparisons yield 0 or 1 as in C, and that number is the form: n != 1 gives 1 for a count of
  // 0, while n > 1 gives 0.
  struct Case {
    const char* header;
    std::uint64_t n;
    std::size_t form;
  } cases[] = {
      {"nplurals=2; plural=(n != 1);", 0, 1},  {"nplurals=2; plural=(n != 1);", 1, 0},
      {"nplurals=2; plural=(n > 1);", 0, 0},   {"nplurals=2; plural=(n > 1);", 1, 0},
      {"nplurals=2; plural=(n > 1);", 2, 1},   {"nplurals=1; plural=0;", 7, 0},
      {"nplurals=2; plural=!(n <= 1);", 2, 1}, {"nplurals=3; plural=n/0 + n%0;", 5, 0},  // no trap
      {"nplurals=2; plural=7;", 3, 0},  // a form past nplurals reads as the first
  };
  for (const Case& c : cases) {
    std::string error;
    auto rule = engine::PluralRule::Parse(c.header, &error);
    ASSERT_TRUE(rule) << c.header << ": " << error;
    EXPECT_EQ(rule->FormFor(c.n), c.form) << c.header << " n=" << c.n;
  }
}

TEST(PluralRule, RefusesHeadersThatAreNotGettextsExpressions) {
  // The parentheses balance, so only the depth is at fault. A parser that recursed 10000 levels
  // could run out of stack instead of returning an error.
  const std::string deep = "nplurals=2; plural=" + std::string(10000, '(') + "n" + std::string(10000, ')') + ";";
  // In turn: no nplurals, too many forms, an unclosed parenthesis, a single bar, a question mark
  // without its colon, an unknown name, and text after the rule's end.
  for (const std::string& header : {std::string("plural=n;"), std::string("nplurals=9; plural=n;"),
                                    std::string("nplurals=2; plural=(n != 1;"), std::string("nplurals=2; plural=n | 1;"),
                                    std::string("nplurals=2; plural=n ? 1;"), std::string("nplurals=2; plural=x;"),
                                    std::string("nplurals=2; plural=n; n"), deep}) {
    std::string error;
    EXPECT_FALSE(engine::PluralRule::Parse(header, &error)) << header.substr(0, 60);
    EXPECT_FALSE(error.empty());
  }
}

// Overwrites four bytes in the host's byte order, so the patched number reads as intended only if
// the file uses that order too. memcpy allows any alignment; the caller must keep at + 4 within
// the string.
void PutWord(std::string& bytes, std::size_t at, std::uint32_t value) { std::memcpy(bytes.data() + at, &value, 4); }

TEST(MessageCatalogue, RefusesDamagedFilesWithoutReadingPastThem) {
  const std::string good = Compile(kRussian);
  // The patches below write into the seven header words of four bytes each, so a shorter file has
  // to stop the test here.
  ASSERT_GT(good.size(), 28u);
  std::uint32_t originals = 0;
  // The word at 12 says where the table of original strings starts. Each entry there is a length
  // followed by an offset, which is why the cases below patch originals and originals + 4.
  std::memcpy(&originals, good.data() + 12, 4);
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", ""});
  cases.push_back({"cut inside the header", good.substr(0, 10)});
  cases.push_back({"cut inside the strings", good.substr(0, good.size() - 20)});
  std::string magic = good;
  magic[0] = 'X';
  cases.push_back({"bad magic", magic});
  std::string count = good;
  PutWord(count, 8, 0x7fffffffu);
  cases.push_back({"count larger than the file", count});
  std::string table = good;
  // Only four bytes are left from there, and a single table entry needs eight.
  PutWord(table, 12, static_cast<std::uint32_t>(good.size() - 4));
  cases.push_back({"table past the end", table});
  std::string offset = good;
  PutWord(offset, originals + 4, 0xfffffff0u);
  cases.push_back({"string offset past the end", offset});
  std::string length = good;
  // Added to an offset in 32 bits, this length wraps round: 100 + 0xffffffff gives 99, which looks
  // like a place inside the file. The bounds check has to hold against that.
  PutWord(length, originals, 0xffffffffu);
  cases.push_back({"string length past the end", length});
  std::string plural = good;
  const std::size_t at = plural.find("nplurals=3");
  ASSERT_NE(at, std::string::npos);
  // The replacement is as long as the original text, so the lengths and offsets stay true and only
  // the plural rule is wrong.
  plural.replace(at, 10, "nplurals=0");
  cases.push_back({"plural rule with no forms", plural});
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(engine::MessageCatalogue::FromBytes(c.bytes, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace
