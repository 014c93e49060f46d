#include "platform/xml/xml_text.h"

#include <gtest/gtest.h>

namespace {

using ke::xml::ControlCharacters;
using ke::xml::escape;

// The two callers differ only in what they do with the characters that are not plain text.
TEST(XmlText, EscapesTheMarkupAndTreatsControlCharactersAsTold) {
  struct Case {
    const char* in;
    const char* kept;
    const char* replaced;
  };
  const Case cases[] = {
      {"A&B <S.A.> \"x\" 'y'", "A&amp;B &lt;S.A.&gt; &quot;x&quot; 'y'",
       "A&amp;B &lt;S.A.&gt; &quot;x&quot; 'y'"},
      {"&lt;", "&amp;lt;", "&amp;lt;"},  // an escape already written is escaped again
      {"L1\r\nL2\tT", "L1\r\nL2\tT", "L1&#13;&#10;L2\tT"},
      {"a\x01"
       "b\x1f"
       "c",
       "a\x01"
       "b\x1f"
       "c",
       "a b c"},
      {"x\xEF\xBF\xBEy\xEF\xBF\xBFz", "x\xEF\xBF\xBEy\xEF\xBF\xBFz", "x y z"},
      {"\xC3\xB1"
       "\xEF\xBF\xBD",
       "\xC3\xB1"
       "\xEF\xBF\xBD",
       "\xC3\xB1"
       "\xEF\xBF\xBD"},  // ñ, U+FFFD
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(escape(c.in, ControlCharacters::Kept), c.kept) << c.in;
    EXPECT_EQ(escape(c.in, ControlCharacters::Replaced), c.replaced) << c.in;
  }
}

}  // namespace
