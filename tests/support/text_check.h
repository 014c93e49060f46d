#pragma once
// Every page test checks its text numbers against the string table: each number must have a
// text in Spanish and in Basque.

#include <gtest/gtest.h>

#include "resources/strings/string_table.h"

namespace ke::test {

template <class Numbers>
void expectTextsInBothLanguages(const Numbers& numbers) {
  for (int n : numbers) {
    EXPECT_FALSE(ke::res::textFor(ke::res::kSpanish, n).empty()) << "no Spanish text " << n;
    EXPECT_FALSE(ke::res::textFor(ke::res::kBasque, n).empty()) << "no Basque text " << n;
  }
}

}  // namespace ke::test
