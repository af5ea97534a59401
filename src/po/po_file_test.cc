#include "po/po_file.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

const char kHeader[] =
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n";

TEST(PoFile, ReadsEntriesFlagsAndEscapes) {
  const std::string bytes =
      std::string(kHeader) +
      "\n#. a note\n#: P.BAS:1\nmsgid \"Hello\"\nmsgstr \"Hallo\"\n"
      "\n#, fuzzy, c-format\nmsgid \"Quit\"\nmsgstr \"Ende\"\n"
      "\r\nmsgid \"\"\r\n\"tab\\there \\\\ \\\"q\\\" \\101\\x42\"\r\nmsgstr \"\"\r\n"
      "#~ msgid \"Gone\"\n#~ msgstr \"Weg\"\n"
      "msgctxt \"menu\"\nmsgid \"Open\"\nmsgstr \"Offen\"\n"
      "msgid \"file\"\nmsgid_plural \"files\"\nmsgstr[0] \"Datei\"\nmsgstr[1] \"Dateien\"\n";
  PoFile file;
  PoError error;
  ASSERT_TRUE(ReadPoFile(bytes, file, error)) << error.Line << ": " << error.Reason;
  ASSERT_EQ(file.Messages.size(), 6u);
  const PoMessage& hello = file.Messages[1];
  EXPECT_EQ(hello.Msgid, "Hello");
  EXPECT_EQ(hello.Msgstr, "Hallo");
  EXPECT_EQ(hello.Line, 7u);
  EXPECT_TRUE(IsTranslated(hello));
  EXPECT_TRUE(file.Messages[2].Fuzzy);
  EXPECT_FALSE(IsTranslated(file.Messages[2]));
  EXPECT_EQ(file.Messages[3].Msgid, "tab\there \\ \"q\" AB");
  EXPECT_FALSE(IsTranslated(file.Messages[3]));  // not translated
  EXPECT_TRUE(file.Messages[4].WithContext);
  EXPECT_FALSE(IsTranslated(file.Messages[4]));
  EXPECT_TRUE(file.Messages[5].Plural);
  EXPECT_FALSE(IsTranslated(file.Messages[5]));
  EXPECT_FALSE(IsTranslated(file.Messages[0]));  // the header
}

TEST(PoFile, TakesTheHeadersCharset) {
  const std::string bytes =
      "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n"
      "msgid \"caf\xE9\"\nmsgstr \"Caf\xE9\"\n";
  PoFile file;
  PoError error;
  ASSERT_TRUE(ReadPoFile(bytes, file, error)) << error.Reason;
  EXPECT_EQ(file.Messages[1].Msgid, "caf\xC3\xA9");
  EXPECT_EQ(file.Messages[1].Msgstr, "Caf\xC3\xA9");
}

struct FaultCase {
  const char* Bytes;
  std::size_t Line;
  const char* Reason;
};

TEST(PoFile, NamesTheLineOfAFault) {
  const FaultCase cases[] = {
      {"msgid \"a\"\nmsgstr \"b\\q\"\n", 2, "invalid control sequence"},
      {"msgid \"a\nmsgstr \"b\"\n", 1, "end-of-line within string"},
      {"msgid \"a\"\n", 1, "missing 'msgstr' section"},
      {"msgid \"a\"\nmsgid \"b\"\nmsgstr \"\"\n", 2, "missing 'msgstr' section"},
      {"msgstr \"a\"\n", 1, "missing 'msgid' section"},
      {"msgid \"a\"\nmsgstr \"b\"\n\nmsgid \"a\"\nmsgstr \"c\"\n", 4,
       "duplicate message definition"},
      {"msgi \"a\"\nmsgstr \"b\"\n", 1, "keyword \"msgi\" unknown"},
      {"msgid \"a\" x\nmsgstr \"b\"\n", 1, "syntax error"},
      {"\"a\"\n", 1, "syntax error"},
      {"msgid \"a\xFF\"\nmsgstr \"b\"\n", 1, "invalid multibyte sequence"},
      {"msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=NOSUCH\\n\"\n", 1,
       "the charset NOSUCH is not known"},
  };
  for (const FaultCase& c : cases) {
    PoFile file;
    PoError error;
    EXPECT_FALSE(ReadPoFile(c.Bytes, file, error)) << c.Bytes;
    EXPECT_EQ(error.Line, c.Line) << c.Bytes;
    EXPECT_EQ(error.Reason, c.Reason) << c.Bytes;
  }
}

}  // namespace
}  // namespace quorvane
