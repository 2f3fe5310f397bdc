// Exact decimal conversions, checked against the host's C library (glibc rounds both directions
// correctly), which the stub itself cannot afford to link.
#include "Project/System/DecimalConversion.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

using project::system::FormatGeneral;
using project::system::ParseDecimal;

std::string Printf(double value, int precision) {
  char buffer[64];
  std::snprintf(buffer, sizeof(buffer), "%.*g", precision, value);
  return buffer;
}

// What ParseDecimal must answer for text the C library reads: its value, or nothing when the value
// overflows or a non-zero value rounds to zero.
std::optional<double> Strtod(const std::string& text) {
  errno = 0;
  const double value = std::strtod(text.c_str(), nullptr);
  if (std::isinf(value)) return std::nullopt;
  if (value == 0 && errno == ERANGE) return std::nullopt;
  return value;
}

uint64_t Bits(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof(bits));
  return bits;
}

double RandomFinite(std::mt19937_64& random) {
  for (;;) {
    const uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof(value));
    if (std::isfinite(value)) return value;
  }
}

TEST(DecimalConversionTest, FormatsLikePrintf) {
  const double values[] = {0.0, -0.0, 1, -1, 3.5, 100, 0.1 + 0.2, 2.0 / 3.0, 1e20, 1e15, 1e14,
                           123456789012345678.0, 0.0001, 0.00001, 9.9999999999999995, 0.5, 2.5,
                           5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 999999999999999.9};
  for (double value : values)
    for (int precision : {1, 2, 6, 15, 17}) EXPECT_EQ(FormatGeneral(value, precision), Printf(value, precision)) << value;

  std::mt19937_64 random(1234);
  for (int i = 0; i < 5000; ++i) {
    const double value = RandomFinite(random);
    const int precision = i % 2 ? 15 : 1 + static_cast<int>(random() % 17);
    ASSERT_EQ(FormatGeneral(value, precision), Printf(value, precision)) << Bits(value);
  }
}

TEST(DecimalConversionTest, ReadsLikeStrtod) {
  const char* texts[] = {"0", "-0", "007", "1.5", "-1.5", "2e-3", "1E5", "0.000", "1e308", "1.8e308", "1e999",
                         "4.9e-324", "2.4e-324", "2.5e-324", "1e-400", "0e999999", "9007199254740993",
                         "0.1", "123456789012345678901234567890", "1.00000000000000011102230246251565404236316680908203125"};
  for (const char* text : texts) {
    const auto expected = Strtod(text);
    const auto got = ParseDecimal(text);
    ASSERT_EQ(got.has_value(), expected.has_value()) << text;
    if (got) {
      EXPECT_EQ(Bits(*got), Bits(*expected)) << text;
    }
  }

  std::mt19937_64 random(99);
  for (int i = 0; i < 5000; ++i) {
    std::string text;
    if (i % 2) {  // round trips of doubles
      char buffer[64];
      std::snprintf(buffer, sizeof(buffer), "%.*e", static_cast<int>(random() % 20), RandomFinite(random));
      text = buffer;
    } else {  // arbitrary digits near the edges of the range and near halfway points
      const int digits = 1 + static_cast<int>(random() % 40);
      for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
      text += "e" + std::to_string(static_cast<int>(random() % 700) - 360);
    }
    const auto expected = Strtod(text);
    const auto got = ParseDecimal(text);
    ASSERT_EQ(got.has_value(), expected.has_value()) << text;
    if (got) {
      ASSERT_EQ(Bits(*got), Bits(*expected)) << text;
    }
  }
}

TEST(DecimalConversionTest, DigitsBeyondTheExactExpansionStillDecideATie) {
  // Exactly half of the smallest subnormal rounds to even (zero, so not a number); any further
  // non-zero digit, however far out, rounds up.
  char half[1200];
  std::snprintf(half, sizeof(half), "%.800Le", std::ldexp(1.0L, -1075));
  std::string exact = half;
  const auto e = exact.find('e');
  const std::string mantissa = exact.substr(0, e), exponent = exact.substr(e);
  const std::string trimmed = mantissa.substr(0, mantissa.find_last_not_of('0') + 1);
  EXPECT_FALSE(ParseDecimal(trimmed + exponent).has_value());
  EXPECT_EQ(ParseDecimal(trimmed + std::string(300, '0') + "1" + exponent), 5e-324);
  EXPECT_EQ(ParseDecimal(std::string(2000, '9') + "e-2000"), 1.0);
}

TEST(DecimalConversionTest, RejectsTextOutsideTheGrammar) {
  for (const char* text : {"", "-", "+", ".5", "1.", "1e", "1e+", "0x10", "inf", "nan", " 1", "1 ", "1,5", "1.5.2", "--1"})
    EXPECT_FALSE(ParseDecimal(text).has_value()) << text;
}

}  // namespace
