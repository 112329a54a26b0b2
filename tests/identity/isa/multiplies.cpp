// The complex multiplies of the vector layer, at every register width, each with its first
// operand read from memory and the second computed in a register, the reverse, and both read from
// memory. Built with the instructions of the backend under test (unlike the rest of the program),
// so that the compiler is free to fold a load into the multiply: a compiler that then swaps the
// operands of a multiply that is not symmetric shows here.
#include <string>

#include "simd/simd.hpp"
#include "tests/identity/src/support.hpp"

namespace kelo::fft::identity {
namespace {

constexpr std::int64_t kVectors = 8;

enum class Operands { FirstInMemory, SecondInMemory, BothInMemory };

// out_i = x_i·w_i, or x_i·conj(w_i); the operand not read from memory is 2·(its value), formed
// in a register just before the multiply.
template <int Bits, bool Conj, Operands From>
[[gnu::noinline]] void multiplyAll(const Real* x, const Real* w, Real* out) {
  using W = simd::Vec<Real, Bits>;
  constexpr std::int64_t step = Bits / (8 * sizeof(Real));
  for (std::int64_t i = 0; i < kVectors; ++i) {
    W a = simd::load<Bits>(x + i * step), b = simd::load<Bits>(w + i * step);
    if constexpr (From == Operands::SecondInMemory) a = simd::add(a, a);
    if constexpr (From == Operands::FirstInMemory) b = simd::add(b, b);
    const auto t = simd::twiddleFromPairs(b);
    simd::store(out + i * step, Conj ? simd::cmulConj(a, t) : simd::cmul(a, t));
  }
}

template <int Bits, bool Conj, Operands From>
void runOne(const char* operands) {
  constexpr std::int64_t scalars = kVectors * Bits / (8 * sizeof(Real));
  Buffer x(scalars, 1), w(scalars, 3), out(scalars, 2);
  multiplyAll<Bits, Conj, From>(x.data(), w.data(), out.data());
  report(std::string("multiply ") + std::to_string(Bits) + (Conj ? " conj " : " plain ") + operands,
         digestOf({&out, &x, &w}));
}

template <int Bits, bool Conj>
void runKind() {
  runOne<Bits, Conj, Operands::FirstInMemory>("first in memory");
  runOne<Bits, Conj, Operands::SecondInMemory>("second in memory");
  runOne<Bits, Conj, Operands::BothInMemory>("both in memory");
}

template <int Bits>
void runWidth() {
  runKind<Bits, false>();
  runKind<Bits, true>();
}

}  // namespace

void runMultiply() {
  runWidth<128>();
  runWidth<256>();
  runWidth<512>();
}

}  // namespace kelo::fft::identity
