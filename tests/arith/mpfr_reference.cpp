// MPFR as the reference: 64-bit precision, rounding to nearest, and the x87's exponent range with
// subnormals (MPFR's exponent is one above the power of the leading bit).
#include "references.hpp"

#include <mpfr.h>

#include <climits>

namespace calcscreen::test {

namespace {

constexpr mpfr_prec_t Precision = 64;

struct Number {
    mpfr_t value;
    Number() { mpfr_init2(value, Precision); }
    ~Number() { mpfr_clear(value); }
    Number(const Number&) = delete;
    Number& operator=(const Number&) = delete;
};

// The x87's range: the smallest subnormal 2^-16445 and the largest finite value just below 2^16384.
void UseX87Range()
{
    static const bool set = [] {
        mpfr_set_emin(-16444);
        mpfr_set_emax(16384);
        return true;
    }();
    (void)set;
}

// Brings a result with its ternary value into the range, with subnormals as the x87 rounds them.
void Finish(mpfr_t r, int ternary)
{
    ternary = mpfr_check_range(r, ternary, MPFR_RNDN);
    mpfr_subnormalize(r, ternary, MPFR_RNDN);
}

void Set(mpfr_t r, SoftExtended x)
{
    UseX87Range();
    if (x.IsNaN()) {
        mpfr_set_nan(r);
    } else if (x.IsInfinite()) {
        mpfr_set_inf(r, x.Negative() ? -1 : 1);
    } else if (x.IsZero()) {
        mpfr_set_zero(r, x.Negative() ? -1 : 1);
    } else {
        // Exact: 64 bits, set in two halves, then scaled by a power of two.
        mpfr_set_ui_2exp(r, static_cast<unsigned long>(x.Significand() >> 32), 32, MPFR_RNDN);
        mpfr_add_ui(r, r, static_cast<unsigned long>(x.Significand() & 0xFFFF'FFFF), MPFR_RNDN);
        mpfr_mul_2si(r, r, x.Exponent(), MPFR_RNDN);
        if (x.Negative()) {
            mpfr_neg(r, r, MPFR_RNDN);
        }
    }
}

SoftExtended Get(const mpfr_t r)
{
    if (mpfr_nan_p(r)) {
        return SoftExtended::NaN();
    }
    const bool negative = mpfr_signbit(r) != 0;
    if (mpfr_inf_p(r)) {
        return SoftExtended::Infinity(negative);
    }
    if (mpfr_zero_p(r)) {
        return SoftExtended::Zero(negative);
    }
    // |r| = 0.b1b2...b64 * 2^e: its 64 bits as a whole number, times 2^(e - 64).
    Number scaled;
    mpfr_abs(scaled.value, r, MPFR_RNDN);
    const mpfr_exp_t exponent = mpfr_get_exp(r);
    mpfr_set_exp(scaled.value, 64);
    Number high;
    mpfr_div_2ui(high.value, scaled.value, 32, MPFR_RNDN);
    mpfr_trunc(high.value, high.value);
    const auto top = static_cast<std::uint64_t>(mpfr_get_ui(high.value, MPFR_RNDN));
    mpfr_mul_2ui(high.value, high.value, 32, MPFR_RNDN);
    mpfr_sub(scaled.value, scaled.value, high.value, MPFR_RNDN);
    const auto bottom = static_cast<std::uint64_t>(mpfr_get_ui(scaled.value, MPFR_RNDN));
    return SoftExtended::Round(negative, static_cast<int>(exponent) - 64, (top << 32) | bottom, false);
}

} // namespace

SoftExtended MpfrReference::Apply(Operation operation, SoftExtended a, SoftExtended b)
{
    Number x, y, r;
    Set(x.value, a);
    Set(y.value, b);
    int ternary = 0;
    switch (operation) {
    case Operation::Add:
        ternary = mpfr_add(r.value, x.value, y.value, MPFR_RNDN);
        break;
    case Operation::Subtract:
        ternary = mpfr_sub(r.value, x.value, y.value, MPFR_RNDN);
        break;
    case Operation::Multiply:
        ternary = mpfr_mul(r.value, x.value, y.value, MPFR_RNDN);
        break;
    case Operation::Divide:
        ternary = mpfr_div(r.value, x.value, y.value, MPFR_RNDN);
        break;
    case Operation::Sqrt:
        ternary = mpfr_sqrt(r.value, x.value, MPFR_RNDN);
        break;
    case Operation::Trunc:
        ternary = mpfr_trunc(r.value, x.value);
        break;
    case Operation::Floor:
        ternary = mpfr_floor(r.value, x.value);
        break;
    case Operation::Nearest:
        ternary = mpfr_rint(r.value, x.value, MPFR_RNDN);
        break;
    }
    Finish(r.value, ternary);
    // The x87 gives -0 for the square root of -0, and MPFR does too; a NaN has no sign worth comparing.
    return Get(r.value);
}

Relations MpfrReference::Compare(SoftExtended a, SoftExtended b)
{
    Number x, y;
    Set(x.value, a);
    Set(y.value, b);
    return (mpfr_less_p(x.value, y.value) ? 1U : 0U) | (mpfr_lessequal_p(x.value, y.value) ? 2U : 0U) |
           (mpfr_equal_p(x.value, y.value) ? 4U : 0U) | (!mpfr_equal_p(x.value, y.value) ? 8U : 0U) |
           (mpfr_greaterequal_p(x.value, y.value) ? 16U : 0U) | (mpfr_greater_p(x.value, y.value) ? 32U : 0U);
}

SoftExtended MpfrReference::FromDouble(double value)
{
    UseX87Range();
    Number r;
    Finish(r.value, mpfr_set_d(r.value, value, MPFR_RNDN));
    return Get(r.value);
}

SoftExtended MpfrReference::FromInteger(long long value)
{
    UseX87Range();
    Number r;
    // In two halves, as long may be 32 bits.
    const bool negative = value < 0;
    const auto magnitude =
        negative ? 0 - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    mpfr_set_ui_2exp(r.value, static_cast<unsigned long>(magnitude >> 32), 32, MPFR_RNDN);
    mpfr_add_ui(r.value, r.value, static_cast<unsigned long>(magnitude & 0xFFFF'FFFF), MPFR_RNDN);
    if (negative) {
        mpfr_neg(r.value, r.value, MPFR_RNDN);
    }
    return Get(r.value);
}

double MpfrReference::ToDouble(SoftExtended x)
{
    Number r;
    Set(r.value, x);
    return mpfr_get_d(r.value, MPFR_RNDN); // rounded once, to double's subnormals too
}

long MpfrReference::NearestLong(SoftExtended x)
{
    Number r;
    Set(r.value, x);
    mpfr_rint(r.value, r.value, MPFR_RNDN);
    return mpfr_nan_p(r.value) || !mpfr_fits_slong_p(r.value, MPFR_RNDN) ? LONG_MIN
                                                                         : mpfr_get_si(r.value, MPFR_RNDN);
}

long MpfrReference::FloorLong(SoftExtended x)
{
    Number r;
    Set(r.value, x);
    mpfr_floor(r.value, r.value);
    return mpfr_get_si(r.value, MPFR_RNDN);
}

double MpfrReference::SineToDouble(SoftExtended x)
{
    Number r;
    Set(r.value, x);
    mpfr_t sine;
    mpfr_init2(sine, 53);
    mpfr_sin(sine, r.value, MPFR_RNDN); // correctly rounded to a double's 53 bits
    const double result = mpfr_get_d(sine, MPFR_RNDN);
    mpfr_clear(sine);
    return result;
}

} // namespace calcscreen::test
