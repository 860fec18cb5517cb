// Signed 32-bit arithmetic with the semantics the record format relies on: sums and products
// wrap at 32 bits (two's complement), quotients truncate toward zero and INT_MIN / -1 gives
// INT_MIN. None of these is undefined behaviour; a division by zero throws.
#pragma once

#include <cstdint>

#include "base/error.h"

namespace tallyhawk {

constexpr std::int32_t Add32(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr std::int32_t Mul32(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

class DivisionByZero : public Error {
 public:
  DivisionByZero() : Error("Division by zero") {}
};

// Quotient truncated toward zero; throws DivisionByZero when b is 0.
constexpr std::int32_t Div32(std::int32_t a, std::int32_t b) {
  if (b == 0) throw DivisionByZero();
  if (b == -1) return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(a));
  return a / b;
}

}  // namespace tallyhawk
