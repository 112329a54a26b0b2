#pragma once
// Direct kernels of the lengths 6, 10, 12, 14 and 15 by the prime-factor (Good–Thomas) map:
// n = N1·N2 with coprime factors; input element (N2·j1 + N1·j2) mod n is member j1 of the
// first-stage group j2. The first stage transforms each group (N1 points) on single values; the
// results P(k1, j2) of one group are joined into one register, lane k1; the second stage (N2
// points) runs across those registers lane by lane; output k is lane (k mod N1) of the second-stage
// result (k mod N2). No twiddle factor occurs.
#include "kernels/direct/stages/dft4.hpp"
#include "kernels/direct/stages/odd.hpp"

namespace kelo::fft::direct {

// Where a scaled kernel takes s.
enum class PrimeFactorScale {
  First,   // in the first stage (length 12: its 4-point forms)
  Second,  // in the second stage (lengths 10, 14, 15: the symmetric forms)
  Six,     // length 6: the group (0, 3) in its butterfly, then the 3-point forms
};

template <int N1, int N2, PrimeFactorScale At>
struct PrimeFactorLength {
  template <class T, bool Backward, bool Scaled>
  class Body {
    static constexpr int N = N1 * N2;
    static constexpr int K = ceilPow2(N1);
    using One = Piece<T, 1>;
    using Col = Piece<T, K>;

    static constexpr LaneMap<K> kJoin = [] {
      LaneMap<K> m{};
      for (int a = 0; a < N1; ++a) m[a] = {a, 0};
      return m;
    }();
    static constexpr LaneMap<N> kOutput = [] {
      LaneMap<N> m{};
      for (int k = 0; k < N; ++k) m[k] = {k % N2, k % N1};
      return m;
    }();
    static constexpr int kRun = K > kGroup<T> ? K : kGroup<T>;

   public:
    explicit Body(T s) : first_(s), firstGroup_(s), second_(s) {}

    KELO_INLINE void operator()(const T* in, T* out) const {
      std::array<One, N> x;
      unroll<N>([&](auto j) { x[j] = loadPiece<1>(in + 2 * j); });
      std::array<Col, N2> cols;
      unroll<N2>([&](auto b) {
        std::array<One, N1> group;
        unroll<N1>([&](auto a) { group[a] = x[(N2 * a + N1 * b) % N]; });
        const std::array<One, N1> p = b == 0 ? firstGroup_(group) : first_(group);
        cols[b] = gather<Col, kJoin>(p);
      });
      storeMapped<kRun, kOutput>(out, second_(cols));
    }

   private:
    Dft<N1, One, Backward, Scaled && At == PrimeFactorScale::First> first_;
    Dft<N1, One, Backward, Scaled && At != PrimeFactorScale::Second> firstGroup_;
    Dft<N2, Col, Backward, Scaled && At != PrimeFactorScale::First> second_;
  };
};

}  // namespace kelo::fft::direct
