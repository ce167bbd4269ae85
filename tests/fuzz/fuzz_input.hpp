// Turns a fuzz input into typed values. Every read succeeds: past the end of the input it yields zeros, so
// any byte string decodes to some sequence of calls.
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>

namespace calcscreen::fuzz {

class FuzzInput {
  public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Empty() const { return position_ >= size_; }

    std::uint8_t Byte() { return position_ < size_ ? data_[position_++] : 0; }

    bool Flag() { return (Byte() & 1U) != 0; }

    std::uint16_t Word()
    {
        const std::uint16_t low = Byte();
        return static_cast<std::uint16_t>(low | (Byte() << 8));
    }

    std::uint64_t Quad()
    {
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i) {
            value |= static_cast<std::uint64_t>(Byte()) << (8 * i);
        }
        return value;
    }

    // A screen or pane coordinate: mostly near the area of interest, sometimes anywhere in 16 bits.
    std::uint16_t Coordinate(std::uint16_t near)
    {
        const std::uint8_t mode = Byte();
        if (mode < 200) {
            return static_cast<std::uint16_t>(Word() % near);
        }
        return Word();
    }

    // A real: special values, small whole numbers and halves, powers of ten, or any bit pattern.
    double Real()
    {
        static constexpr double Specials[] = {
            0.0,
            -0.0,
            1.0,
            -1.0,
            0.5,
            -0.5,
            2.5,
            63.0,
            127.0,
            126.0,
            62.0,
            std::numbers::pi,
            2 * std::numbers::pi,
            std::numeric_limits<double>::quiet_NaN(),
            -std::numeric_limits<double>::quiet_NaN(),
            std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity(),
            std::numeric_limits<double>::max(),
            -std::numeric_limits<double>::max(),
            std::numeric_limits<double>::min(),
            -std::numeric_limits<double>::min(),
            std::numeric_limits<double>::denorm_min(),
            -std::numeric_limits<double>::denorm_min(),
            std::numeric_limits<double>::epsilon(),
            1e300,
            -1e300,
            1e-300,
            1e16,
            -1e16,
            9007199254740993.0,
            4294967296.5,
            1e7,
        };
        constexpr std::size_t SpecialCount = sizeof(Specials) / sizeof(Specials[0]);
        const std::uint8_t mode = Byte();
        if (mode < 48) {
            return Specials[Byte() % SpecialCount];
        }
        if (mode < 128) {
            // A whole number or a fraction with a power-of-two denominator: exact halves and quarters.
            const auto whole = static_cast<std::int8_t>(Byte());
            return std::ldexp(static_cast<double>(whole), -(Byte() % 8));
        }
        if (mode < 176) {
            const auto mantissa = static_cast<std::int16_t>(Word());
            const int exponent = Byte() % 64 - 32;
            return mantissa * std::pow(10.0, exponent);
        }
        return std::bit_cast<double>(Quad());
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

// A small fixed-seed generator for filling buffers from a few input bytes.
class Scramble {
  public:
    explicit Scramble(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 1) {}
    std::uint8_t Next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<std::uint8_t>(state_ >> 24);
    }

  private:
    std::uint64_t state_;
};

} // namespace calcscreen::fuzz
