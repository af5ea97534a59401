#include "po/po_template.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(PoTemplate, DatesInUtc) {
  EXPECT_EQ(PoDate(0), "1970-01-01 00:00+0000");
  EXPECT_EQ(PoDate(951782399), "2000-02-28 23:59+0000");
  EXPECT_EQ(PoDate(951782400), "2000-02-29 00:00+0000");
  EXPECT_EQ(PoDate(-1), "1969-12-31 23:59+0000");
}

TEST(PoTemplate, QuotedAsPoWants) {
  EXPECT_EQ(PoQuoted(""), "\"\"");
  EXPECT_EQ(PoQuoted("a\\b\"c\td\n"), "\"a\\\\b\\\"c\\td\\n\"");
  EXPECT_EQ(PoQuoted("Gr\xC3\xBC\xC3\x9F"
                     "e"),
            "\"Gr\xC3\xBC\xC3\x9F"
            "e\"");
}

}  // namespace
}  // namespace quorvane
