#include "Project/System/DecimalConversion.h"

#include <cstdint>
#include <cstring>

namespace project::system {

namespace {

// Both directions go through an exact decimal number that is multiplied and divided by powers of
// two digit by digit ("simple decimal conversion"): slower than table-driven algorithms, but small
// and exact, which is what a few numbers in condition texts need.
constexpr int kCapacity = 800;  // holds the exact expansion of every double (at most 767 digits)
constexpr int kMaxShift = 60;   // 9 * 2^60 plus a carry still fits in 64 bits

// The value 0.d[0]d[1]...d[count-1] * 10^point, digits 0 to 9, no trailing zero digits.
class Decimal {
 public:
  int Count() const { return count_; }
  int Point() const { return point_; }
  int Digit(int i) const { return digits_[i]; }

  void Assign(uint64_t value) {
    uint8_t reversed[20];
    int n = 0;
    for (; value > 0; value /= 10) reversed[n++] = static_cast<uint8_t>(value % 10);
    count_ = 0;
    point_ = n;
    truncated_ = false;
    while (n > 0) digits_[count_++] = reversed[--n];
    Trim();
  }

  // Appends a digit read from text; digits beyond the capacity only mark the value truncated.
  void Append(int digit) {
    if (count_ < kCapacity)
      digits_[count_++] = static_cast<uint8_t>(digit);
    else if (digit != 0)
      truncated_ = true;
  }

  void MovePoint(int by) { point_ += by; }
  void Trim() {
    while (count_ > 0 && digits_[count_ - 1] == 0) --count_;
    if (count_ == 0) point_ = 0;
  }

  // Multiplies (k > 0) or divides (k < 0) by 2^|k|, exactly unless the capacity is exceeded.
  void Shift(int k) {
    for (; k > kMaxShift; k -= kMaxShift) LeftShift(kMaxShift);
    if (k > 0) LeftShift(k);
    for (; k < -kMaxShift; k += kMaxShift) RightShift(kMaxShift);
    if (k < 0) RightShift(-k);
  }

  // Whether keeping the first n digits must round up: to nearest, ties to even.
  bool ShouldRoundUp(int n) const {
    if (n < 0 || n >= count_) return false;
    if (digits_[n] == 5 && n + 1 == count_) return truncated_ || (n > 0 && digits_[n - 1] % 2 == 1);
    return digits_[n] >= 5;
  }

  // Keeps n significant digits, rounded.
  void Round(int n) {
    if (n < 0 || n >= count_) return;
    if (!ShouldRoundUp(n)) {
      count_ = n;
      Trim();
      return;
    }
    for (int i = n - 1; i >= 0; --i) {
      if (digits_[i] < 9) {
        ++digits_[i];
        count_ = i + 1;
        return;
      }
    }
    digits_[0] = 1;  // all nines: 0.99.. becomes 0.1 * 10
    count_ = 1;
    ++point_;
  }

  // The integer part, rounded; saturates when it does not fit.
  uint64_t RoundedInteger() const {
    if (point_ > 20) return UINT64_MAX;
    uint64_t n = 0;
    int i = 0;
    for (; i < point_ && i < count_; ++i) n = n * 10 + digits_[i];
    for (; i < point_; ++i) n *= 10;
    if (ShouldRoundUp(point_)) ++n;
    return n;
  }

 private:
  void LeftShift(int k) {
    // From the last digit to the first; the result may have up to 19 more digits.
    uint8_t reversed[kCapacity + 20];
    int n = 0;
    uint64_t carry = 0;
    for (int i = count_ - 1; i >= 0; --i) {
      carry += static_cast<uint64_t>(digits_[i]) << k;
      reversed[n++] = static_cast<uint8_t>(carry % 10);
      carry /= 10;
    }
    for (; carry > 0; carry /= 10) reversed[n++] = static_cast<uint8_t>(carry % 10);
    point_ += n - count_;
    count_ = 0;
    for (int i = n - 1; i >= 0; --i) Append(reversed[i]);
    Trim();
  }

  void RightShift(int k) {
    int read = 0;
    int write = 0;
    uint64_t n = 0;
    // Take leading digits until the first quotient digit is not zero.
    for (; (n >> k) == 0; ++read) {
      if (read >= count_) {
        if (n == 0) {  // the value was zero
          count_ = 0;
          Trim();
          return;
        }
        for (; (n >> k) == 0; ++read) n *= 10;
        break;
      }
      n = n * 10 + digits_[read];
    }
    point_ -= read - 1;
    const uint64_t mask = (uint64_t{1} << k) - 1;
    for (; read < count_; ++read) {
      const uint64_t next = digits_[read];
      digits_[write++] = static_cast<uint8_t>(n >> k);
      n = (n & mask) * 10 + next;
    }
    for (; n > 0; n = (n & mask) * 10) {
      const auto digit = static_cast<uint8_t>(n >> k);
      if (write < kCapacity)
        digits_[write++] = digit;
      else if (digit != 0)
        truncated_ = true;
    }
    count_ = write;
    Trim();
  }

  uint8_t digits_[kCapacity];
  int count_ = 0;
  int point_ = 0;
  bool truncated_ = false;  // non-zero digits were dropped beyond the capacity
};

constexpr int kMantissaBits = 52;
constexpr int kExponentBias = -1023;
constexpr int kExponentMax = 2047;  // all exponent bits set: infinity

double FromBits(uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof(value));
  return value;
}

// The double nearest to a non-zero decimal; nothing when it overflows or rounds to zero.
std::optional<double> ToDouble(Decimal& d, bool negative) {
  if (d.Point() > 310) return std::nullopt;
  if (d.Point() < -330) return std::nullopt;
  // Scale by powers of two into [0.5, 1), counting the binary exponent.
  static constexpr int kPowers[] = {1, 3, 6, 9, 13, 16, 19, 23, 26};
  int exponent = 0;
  while (d.Point() > 0) {
    const int n = d.Point() >= 9 ? 27 : kPowers[d.Point()];
    d.Shift(-n);
    exponent += n;
  }
  while (d.Point() < 0 || (d.Point() == 0 && d.Digit(0) < 5)) {
    const int n = -d.Point() >= 9 ? 27 : kPowers[-d.Point()];
    d.Shift(n);
    exponent -= n;
  }
  --exponent;  // the significand of a double is in [1, 2)
  if (exponent < kExponentBias + 1) {  // below the normal range: a subnormal significand
    const int n = kExponentBias + 1 - exponent;
    d.Shift(-n);
    exponent += n;
  }
  if (exponent - kExponentBias >= kExponentMax) return std::nullopt;
  d.Shift(1 + kMantissaBits);
  uint64_t mantissa = d.RoundedInteger();
  if (mantissa == uint64_t{2} << kMantissaBits) {  // rounding carried into a new bit
    mantissa >>= 1;
    if (++exponent - kExponentBias >= kExponentMax) return std::nullopt;
  }
  if (mantissa == 0) return std::nullopt;
  if ((mantissa & (uint64_t{1} << kMantissaBits)) == 0) exponent = kExponentBias;  // subnormal
  uint64_t bits = mantissa & ((uint64_t{1} << kMantissaBits) - 1);
  bits |= static_cast<uint64_t>((exponent - kExponentBias) & kExponentMax) << kMantissaBits;
  if (negative) bits |= uint64_t{1} << 63;
  return FromBits(bits);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void AppendInteger(std::string& out, int value) {
  char reversed[12];
  int n = 0;
  do {
    reversed[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  while (n > 0) out += reversed[--n];
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text) {
  size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';

  Decimal d;
  d.Assign(0);
  bool significant = false;  // a non-zero digit has been read; leading zeros are not stored
  const size_t integerStart = at;
  for (; at < text.size() && IsDigit(text[at]); ++at) {
    const int digit = text[at] - '0';
    if (digit == 0 && !significant) continue;
    significant = true;
    d.Append(digit);
    d.MovePoint(1);
  }
  if (at == integerStart) return std::nullopt;
  if (at < text.size() && text[at] == '.') {
    const size_t fractionStart = ++at;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
      const int digit = text[at] - '0';
      if (digit == 0 && !significant) {
        d.MovePoint(-1);
        continue;
      }
      significant = true;
      d.Append(digit);
    }
    if (at == fractionStart) return std::nullopt;
  }
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    bool negativeExponent = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negativeExponent = text[at++] == '-';
    const size_t exponentStart = at;
    int exponent = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at)
      if (exponent < 100000) exponent = exponent * 10 + (text[at] - '0');  // far outside any double
    if (at == exponentStart) return std::nullopt;
    d.MovePoint(negativeExponent ? -exponent : exponent);
  }
  if (at != text.size()) return std::nullopt;

  d.Trim();
  if (d.Count() == 0) return negative ? -0.0 : 0.0;
  // Whole numbers of up to 15 digits are exact in a double: no scaling needed.
  if (d.Point() >= d.Count() && d.Point() <= 15) {
    uint64_t whole = 0;
    for (int i = 0; i < d.Point(); ++i) whole = whole * 10 + static_cast<uint64_t>(i < d.Count() ? d.Digit(i) : 0);
    const auto value = static_cast<double>(whole);
    return negative ? -value : value;
  }
  return ToDouble(d, negative);
}

std::string FormatGeneral(double value, int precision) {
  if (precision < 1) precision = 1;
  if (precision > 17) precision = 17;
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof(bits));
  std::string out;
  if (bits >> 63) out += '-';
  int exponent = static_cast<int>((bits >> kMantissaBits) & kExponentMax);
  uint64_t mantissa = bits & ((uint64_t{1} << kMantissaBits) - 1);
  if (exponent == 0)
    exponent = 1;  // subnormal
  else
    mantissa |= uint64_t{1} << kMantissaBits;
  if (mantissa == 0) return out + '0';

  // Whole numbers below 2^53 with no more digits than the precision print as they are.
  const double magnitude = value < 0 ? -value : value;
  if (magnitude < 9007199254740992.0 && magnitude == static_cast<double>(static_cast<uint64_t>(magnitude))) {
    const auto whole = static_cast<uint64_t>(magnitude);
    uint64_t limit = 1;
    for (int i = 0; i < precision && limit <= whole; ++i) limit *= 10;
    if (whole < limit) {
      char reversed[20];
      int n = 0;
      for (uint64_t rest = whole; rest > 0; rest /= 10) reversed[n++] = static_cast<char>('0' + rest % 10);
      while (n > 0) out += reversed[--n];
      return out;
    }
  }

  Decimal d;
  d.Assign(mantissa);
  d.Shift(exponent + kExponentBias - kMantissaBits);
  d.Round(precision);

  const int decimalExponent = d.Point() - 1;
  auto digitAt = [&d](int i) { return static_cast<char>('0' + (i < d.Count() ? d.Digit(i) : 0)); };
  if (decimalExponent < -4 || decimalExponent >= precision) {
    out += digitAt(0);
    if (d.Count() > 1) {
      out += '.';
      for (int i = 1; i < d.Count(); ++i) out += digitAt(i);
    }
    out += decimalExponent < 0 ? "e-" : "e+";
    const int magnitude = decimalExponent < 0 ? -decimalExponent : decimalExponent;
    if (magnitude < 10) out += '0';
    AppendInteger(out, magnitude);
  } else if (decimalExponent >= 0) {
    for (int i = 0; i <= decimalExponent; ++i) out += digitAt(i);
    if (d.Count() > decimalExponent + 1) {
      out += '.';
      for (int i = decimalExponent + 1; i < d.Count(); ++i) out += digitAt(i);
    }
  } else {
    out += "0.";
    out.append(static_cast<size_t>(-decimalExponent - 1), '0');
    for (int i = 0; i < d.Count(); ++i) out += digitAt(i);
  }
  return out;
}

}  // namespace project::system
