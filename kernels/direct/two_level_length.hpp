#pragma once
// Direct kernels of the two-level construction (lengths 20 to 128): n = N1·N2, input element
// j = N2·r + c is row r, column c; output element k = k1 + N1·k2.
//
// 1. Load: every row is read into the same row pieces, each a run of consecutive columns.
// 2. First stage: the N1-point form across the rows, lane by lane on every piece:
//    Y[k1][c] = Σ_r x_(N2·r + c)·w_N1(r·k1).
// 3. Twiddles w_n(k1·c), before the transposition (per row piece and k1 ≥ 1) or after it (per
//    column register and c ≥ 1); a register holding only k1 = 0 or c = 0 is not multiplied.
// 4. Transposition: the N1 values of column c are brought into column registers, a run of k1
//    per column piece: by levels where the pieces fill their registers, else lane by lane.
// 5. Second stage: the N2-point form across the columns, lane by lane, per column piece; its
//    result k2 holds X_(N1·k2 + k1) for the piece's run of k1.
// 6. Store: each result register to its consecutive outputs.
// A scaled kernel takes s in the first or the second stage.
#include <tuple>
#include <type_traits>

#include "kernels/direct/stages/dft8.hpp"
#include "kernels/direct/stages/good_thomas.hpp"
#include "kernels/direct/stages/split16.hpp"
#include "kernels/direct/stages/split8.hpp"
#include "kernels/direct/transpose_levels.hpp"

namespace kelo::fft::direct {

// A run of columns (a row piece) or of k1 values (a column piece): `first` and `lanes` lanes.
struct Span {
  int first = 0;
  int lanes = 1;
};

template <int K>
using Spans = std::array<Span, K>;

struct TwoLevelShape {
  bool twiddleBefore;       // before the transposition (rows), or after it (columns)
  bool scaleFirst;          // a scaled kernel takes s in the first stage, else in the second
  bool splitForms = false;  // 8- and 16-point stages in their split forms
};

// The M-point stage transform of a two-level length.
template <int M, class W, bool Backward, bool Scaled, bool Split>
using StageDft = std::conditional_t<Split && M == 8, SplitDft8<W, Backward, Scaled>,
                                    std::conditional_t<Split && M == 16, SplitDft16<W, Backward, Scaled>,
                                                       Dft<M, W, Backward, Scaled>>>;

template <int N1, int N2, auto Rows, auto Cols, TwoLevelShape Shape>
struct TwoLevelLength {
  template <class T, bool Backward, bool Scaled>
  class Body {
    static constexpr int N = N1 * N2;
    static constexpr int P = int(Rows.size());
    static constexpr int Q = int(Cols.size());

    // Values of a piece that lie inside the row or column.
    static constexpr int rowValues(int p) { return Rows[p].first + Rows[p].lanes > N2 ? N2 - Rows[p].first : Rows[p].lanes; }
    static constexpr int colValues(int q) { return Cols[q].first + Cols[q].lanes > N1 ? N1 - Cols[q].first : Cols[q].lanes; }
    static constexpr int pieceOf(int c) {
      for (int p = 0; p < P; ++p)
        if (c >= Rows[p].first && c < Rows[p].first + rowValues(p)) return p;
      return -1;
    }

    template <int p>
    using RowReg = Piece<T, Rows[p].lanes>;
    template <int q>
    using ColReg = Piece<T, Cols[q].lanes>;

    // w_n(k1·c) over the columns of row piece p.
    template <int p, int k1>
    static constexpr std::array<int, Rows[p].lanes> rowExponents() {
      std::array<int, Rows[p].lanes> e{};
      for (int i = 0; i < Rows[p].lanes; ++i) e[i] = i < rowValues(p) ? k1 * (Rows[p].first + i) : kNoLane;
      return e;
    }
    // w_n(k1·c) over the k1 of column piece q.
    template <int q, int c>
    static constexpr std::array<int, Cols[q].lanes> colExponents() {
      std::array<int, Cols[q].lanes> e{};
      for (int i = 0; i < Cols[q].lanes; ++i) e[i] = i < colValues(q) ? c * (Cols[q].first + i) : kNoLane;
      return e;
    }
    // Column c's values of column piece q in the first-stage results of its row piece.
    template <int q, int c>
    static constexpr LaneMap<Cols[q].lanes> columnMap() {
      LaneMap<Cols[q].lanes> m{};
      for (int i = 0; i < colValues(q); ++i) m[i] = {Cols[q].first + i, c - Rows[pieceOf(c)].first};
      return m;
    }

    // A row piece and a column piece that fill their registers meet in a transposition by
    // levels; the others (a single column, a short piece in a wider register) are gathered.
    template <int p, int q>
    static constexpr bool byLevels() {
      return RowReg<p>::kComplex == Rows[p].lanes && ColReg<q>::kComplex == Cols[q].lanes && Rows[p].lanes >= 2 &&
             Cols[q].lanes >= 2;
    }
    template <int p, int q>
    static KELO_INLINE auto columnsOf(const std::array<RowReg<p>, N1>& rows) {
      if constexpr (byLevels<p, q>()) return transposeLevels<ColReg<q>, Cols[q].first>(rows);
      else return std::array<ColReg<q>, 0>{};
    }

   public:
    explicit Body(T s) : s_(s) {}

    KELO_INLINE void operator()(const T* in, T* out) const {
      // Steps 1 to 3 (twiddles before the transposition), per row piece.
      const auto rows = [&]<int... p>(std::integer_sequence<int, p...>) KELO_INLINE_LAMBDA {
        return std::tuple{firstStage<p>(in)...};
      }(std::make_integer_sequence<int, P>{});
      // Steps 3 (after the transposition) to 6, per column piece.
      unroll<Q>([&](auto q) KELO_INLINE_LAMBDA {
        using C = ColReg<q>;
        const auto blocks = [&]<int... p>(std::integer_sequence<int, p...>) KELO_INLINE_LAMBDA {
          return std::tuple{columnsOf<p, q>(std::get<p>(rows))...};
        }(std::make_integer_sequence<int, P>{});
        std::array<C, N2> cols;
        unroll<N2>([&](auto c) KELO_INLINE_LAMBDA {
          constexpr int p = pieceOf(c);
          if constexpr (byLevels<p, q>()) cols[c] = std::get<p>(blocks)[c - Rows[p].first];
          else cols[c] = gather<C, columnMap<q, c>()>(std::get<p>(rows));
          if constexpr (!Shape.twiddleBefore && c > 0)
            cols[c] = simd::cmulDir<Backward>(cols[c], twiddle<C, N, colExponents<q, c>()>());
        });
        const std::array<C, N2> r = StageDft<N2, C, Backward, Scaled && !Shape.scaleFirst, Shape.splitForms>(s_)(cols);
        unroll<N2>([&](auto k2) KELO_INLINE_LAMBDA { storePiece<colValues(q)>(out + 2 * (N1 * k2 + Cols[q].first), r[k2]); });
      });
    }

   private:
    template <int p>
    KELO_INLINE std::array<RowReg<p>, N1> firstStage(const T* in) const {
      using R = RowReg<p>;
      std::array<R, N1> x;
      unroll<N1>([&](auto r) KELO_INLINE_LAMBDA { x[r] = loadPiece<rowValues(p)>(in + 2 * (N2 * r + Rows[p].first)); });
      std::array<R, N1> y = StageDft<N1, R, Backward, Scaled && Shape.scaleFirst, Shape.splitForms>(s_)(x);
      if constexpr (Shape.twiddleBefore && !(Rows[p].first == 0 && rowValues(p) == 1)) {
        unroll<N1 - 1>([&](auto k) KELO_INLINE_LAMBDA {
          y[k + 1] = simd::cmulDir<Backward>(y[k + 1], twiddle<R, N, rowExponents<p, k + 1>()>());
        });
      }
      return y;
    }

    T s_;
  };
};

}  // namespace kelo::fft::direct
