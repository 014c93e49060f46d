/*
 * Tests the reading and writing of numbers, dates and money in Spanish form, with a comma for
 * decimals and a point for thousands. The tests are tables and direct checks run through free
 * functions, with no fixture; the only shared state touched is the process locale, which the first
 * test changes and ends by setting to C. Two readers are kept apart: leeValor takes what it can
 * from the start of a text, leeRegional takes the whole text or nothing.
 */
#include "app/shell/mod_numeros.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

namespace {

using namespace ke::shell;

TEST(Numeros, FormatsAreSpanishOnEveryMachine) {
  struct Case {
    double value;
    const char* miles;
    const char* decimal;
    const char* regional;
  };
  // The first two formats round to two decimals and drop the minus from a result of zero, so
  // -0.004 gives 0,00; textoRegional keeps up to 15 significant digits, so a third of 100 ends
  // after thirteen decimals.
  const Case cases[] = {
      {0, "0,00", "0,00", "0"},
      {1234.56, "1.234,56", "1234,56", "1234,56"},
      {-1234.56, "-1.234,56", "-1234,56", "-1234,56"},
      {1250, "1.250,00", "1250,00", "1250"},
      {0.5, "0,50", "0,50", "0,5"},
      {-0.004, "0,00", "0,00", "-0,004"},
      {1234567.891, "1.234.567,89", "1234567,89", "1234567,891"},
      {999.995, "1.000,00", "1000,00", "999,995"},
      {100.0 / 3.0, "33,33", "33,33", "33,3333333333333"},
      {60000.000000000007, "60.000,00", "60000,00", "60000"},
  };
  // The system's locale must not matter: run under C and under a comma locale when present.
  for (const char* locale : {"C", "es_ES.UTF-8", "de_DE.UTF-8"}) {
    // A locale that is not installed is skipped, not failed.
    if (!std::setlocale(LC_ALL, locale)) continue;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(locale) + " " + c.miles);
      EXPECT_EQ(formatoMiles(c.value), c.miles);
      EXPECT_EQ(formatoDecimal(c.value), c.decimal);
      EXPECT_EQ(textoRegional(c.value), c.regional);
    }
  }
  std::setlocale(LC_ALL, "C");
}

TEST(Numeros, PlainReaderTakesTheLeadingNumberWithAPoint) {
  struct Case {
    const char* text;
    double value;
  };
  // A comma ends the number, so 1.234,56 is read as 1.234; a text without a leading number gives
  // 0.
  const Case cases[] = {
      {"", 0},       {"abc", 0},          {"12", 12},        {"  12", 12}, {"1,5", 1},
      {"1.5", 1.5},  {"1.234,56", 1.234}, {"-3.25x", -3.25}, {"+7", 7},    {".5", 0.5},
      {"12abc", 12}, {"1 2", 1},          {"&H10", 0},       {"-", 0},     {"00123", 123},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(leeValor(c.text), c.value) << c.text;
}

TEST(Numeros, RegionalReaderTellsWhetherTheTextIsANumber) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // The point only groups, so 1.250 is 1250, and an exponent is refused.
  const Case cases[] = {
      {"1.234,56", 1234.56},   {"1234,56", 1234.56},  {" 12 ", 12},        {"-0,5", -0.5},
      {"1.250", 1250},         {",5", 0.5},           {"", std::nullopt},  {"abc", std::nullopt},
      {"1,2,3", std::nullopt}, {"12a", std::nullopt}, {"-", std::nullopt}, {"1.5e3", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<double> v = leeRegional(c.text);
    ASSERT_EQ(v.has_value(), c.value.has_value());
    if (v) {
      EXPECT_DOUBLE_EQ(*v, *c.value);
    }
    EXPECT_EQ(esNumeroRegional(c.text), c.value.has_value());
  }
  // The regional text reads back as the same number (no grouping in it).
  for (double x : {1250.0, 1234.5, -0.25, 33.3333333333333}) {
    EXPECT_DOUBLE_EQ(*leeRegional(textoRegional(x)), x);
  }
}

TEST(Numeros, DatesAreDayMonthFourDigitYearAndReal) {
  struct Case {
    const char* text;
    int clave;  // 0: not a date
  };
  // The key is year * 10000 + month * 100 + day, so 1/2/2005 gives 20050201. 1900 had no 29
  // February, as a century year is leap only when 400 divides it.
  const Case cases[] = {
      {"1/2/2005", 20050201},   {"01/02/2005", 20050201},
      {"31/12/2005", 20051231}, {"29/02/2004", 20040229},
      {"29/02/2000", 20000229}, {" 5/6/2006 ", 20060605},
      {"29/02/2005", 0},        {"29/02/1900", 0},
      {"31/04/2005", 0},        {"0/1/2005", 0},
      {"1/13/2005", 0},         {"1/2/05", 0},
      {"1-2-2005", 0},          {"2005/02/01", 0},
      {"1/2/20055", 0},         {"", 0},
      {"1/2/2005x", 0},         {"001/2/2005", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto f = leeFecha(c.text);
    EXPECT_EQ(f.has_value(), c.clave != 0);
    EXPECT_EQ(esFecha(c.text), c.clave != 0);
    if (f) {
      EXPECT_EQ(f->clave(), c.clave);
    }
  }
  // Dates compare by time, not by day first: 31 is greater than 1, yet the earlier year decides.
  EXPECT_LT(*leeFecha("31/12/2004"), *leeFecha("1/1/2005"));
  EXPECT_EQ(leeFecha("1/2/2005")->texto(), "01/02/2005");
}

TEST(Numeros, MoneyIsRoundedAndComparedInCents) {
  EXPECT_EQ(centimos(0.1 + 0.2), 30);
  EXPECT_EQ(centimos(1500.00 + 250.50), 175050);
  // Half a cent goes away from zero. The doubles for 2.675 and 1.005 lie just under the half, so
  // rounding the plain product, 100.49... for 1.005, would give 100 and not 101.
  EXPECT_EQ(centimos(-2.675), -268);
  EXPECT_EQ(centimos(1.005), 101);
  EXPECT_DOUBLE_EQ(redondeaCentimos(19.999), 20.0);
  EXPECT_TRUE(mismoImporte(60000.000000000007, 60000));
  EXPECT_FALSE(mismoImporte(0.01, 0.02));
}

}  // namespace
