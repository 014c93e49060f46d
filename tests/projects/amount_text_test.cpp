// The amount boxes' rule: what leaving the box leaves in it, and how its text reads.

#include "app/projects/amount_text.h"

#include <gtest/gtest.h>

namespace {

// Leaving the box gives a number two decimals, rounded, so 12,345 becomes 12,35, and an empty box
// counts as zero. Text that is no number, such as 1,2,3, stays as typed with numero false.
TEST(AmountText, LeavingTheBox) {
  struct Caso {
    const char* tecleado;
    const char* queda;
    bool numero;
  };
  const Caso casos[] = {
      {"", "0,00", true},          {"0,5", "0,50", true},
      {"1234,5", "1234,50", true}, {"123456789", "123456789,00", true},
      {"007", "7,00", true},       {"1,2,3", "1,2,3", false},
      {",", ",", false},           {"12,345", "12,35", true},
  };
  for (const Caso& c : casos) {
    const ke::projects::ImporteNormalizado n = ke::projects::Normaliza_Importe(c.tecleado);
    EXPECT_EQ(n.texto, c.queda) << c.tecleado;
    EXPECT_EQ(n.numero, c.numero) << c.tecleado;
  }
  // Reading accepts the dot between thousands; text that is no number gives no value instead of
  // zero.
  EXPECT_EQ(ke::projects::Lee_Importe("1.234,56"), 1234.56);
  EXPECT_EQ(ke::projects::Lee_Importe(""), 0.0);
  EXPECT_FALSE(ke::projects::Lee_Importe("abc").has_value());
}

}  // namespace
