#pragma once
// Direct kernels of the two-level construction (lengths 20 to 240): n = N1·N2, input element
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
// A scaled kernel takes s in the first or the second stage. The lengths above 128 use the long
// stage forms (LongForm) and read their twiddle registers from one table of their own.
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
  bool twiddleBefore;         // before the transposition (rows), or after it (columns)
  bool scaleFirst;            // a scaled kernel takes s in the first stage, else in the second
  bool splitForms = false;    // 8- and 16-point stages in their split forms
  bool longForms = false;     // the stage forms of the lengths above 128 (LongForm)
  bool evenRowsLate = false;  // a scaled 16-point stage takes s late in its even row groups
};

// The M-point stage transform of a two-level length.
template <int M, class W, bool Backward, bool Scaled, TwoLevelShape Shape>
using StageDft = std::conditional_t<
    M == 16 && (Shape.splitForms || Shape.longForms), SplitDft16<W, Backward, Scaled, Shape.evenRowsLate>,
    std::conditional_t<Shape.longForms, LongForm<M, W, Backward, Scaled>,
                       std::conditional_t<Shape.splitForms && M == 8, SplitDft8<W, Backward, Scaled>,
                                          Dft<M, W, Backward, Scaled>>>>;

// A length's twiddle registers come from the constants of each register, or from one table of
// the length (Table, from twiddlePairs).
struct OwnConstants {};
inline constexpr OwnConstants kOwnConstants{};

template <int N1, int N2, auto Rows, auto Cols, TwoLevelShape Shape, const auto& Table = kOwnConstants>
struct TwoLevelLength {
  static constexpr int N = N1 * N2;
  static constexpr int P = int(Rows.size());
  static constexpr int Q = int(Cols.size());

  // Values of a piece that lie inside the row or column.
  static constexpr int rowValues(int p) {
    return Rows[p].first + Rows[p].lanes > N2 ? N2 - Rows[p].first : Rows[p].lanes;
  }
  static constexpr int colValues(int q) {
    return Cols[q].first + Cols[q].lanes > N1 ? N1 - Cols[q].first : Cols[q].lanes;
  }

  // Lanes of the register that holds a row or column piece of T.
  template <class T>
  static constexpr int rowLanes(int p) { return pieceBits<T>(Rows[p].lanes) / (16 * int(sizeof(T))); }
  template <class T>
  static constexpr int colLanes(int q) { return pieceBits<T>(Cols[q].lanes) / (16 * int(sizeof(T))); }

  // Where the twiddle register of a piece and index (k1 before the transposition, c after it)
  // starts in the table, in complex values. Before the transposition the registers run by row
  // piece, then k1 = 1 .. N1 − 1; after it by c = 1 .. N2 − 1, then column piece.
  template <class T>
  static constexpr int twiddleOffset(int piece, int index) {
    int offset = 0;
    if constexpr (Shape.twiddleBefore) {
      for (int p = 0; p < piece; ++p) offset += (N1 - 1) * rowLanes<T>(p);
      return offset + (index - 1) * rowLanes<T>(piece);
    } else {
      for (int q = 0; q < Q; ++q) offset += (index - 1) * colLanes<T>(q);
      for (int q = 0; q < piece; ++q) offset += colLanes<T>(q);
      return offset;
    }
  }
  template <class T>
  static constexpr int twiddleCount() {
    int count = 0;
    if constexpr (Shape.twiddleBefore)
      for (int p = 0; p < P; ++p) count += (N1 - 1) * rowLanes<T>(p);
    else
      for (int q = 0; q < Q; ++q) count += (N2 - 1) * colLanes<T>(q);
    return count;
  }

  // The table of every twiddle register: interleaved (cos, sin) of 2π·e/n (the backward sign),
  // lanes past a piece's values +0.
  template <class T>
  static consteval std::array<T, 2 * twiddleCount<T>()> twiddlePairs() {
    std::array<T, 2 * twiddleCount<T>()> t{};
    const int registers = Shape.twiddleBefore ? P * (N1 - 1) : (N2 - 1) * Q;
    for (int g = 0; g < registers; ++g) {
      // Register g: its piece, its index (k1 or c), and the first value and count of the piece.
      const int piece = Shape.twiddleBefore ? g / (N1 - 1) : g % Q;
      const int index = Shape.twiddleBefore ? g % (N1 - 1) + 1 : g / Q + 1;
      const int first = Shape.twiddleBefore ? Rows[piece].first : Cols[piece].first;
      const int values = Shape.twiddleBefore ? rowValues(piece) : colValues(piece);
      const int offset = twiddleOffset<T>(piece, index);
      for (int i = 0; i < values; ++i) {
        t[2 * (offset + i)] = cosTurn<T>(index * (first + i), N);
        t[2 * (offset + i) + 1] = sinTurn<T>(index * (first + i), N);
      }
    }
    return t;
  }

  template <const auto& Tw>
  using WithTable = TwoLevelLength<N1, N2, Rows, Cols, Shape, Tw>;

  template <class T, bool Backward, bool Scaled>
  class Body {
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
    // The twiddle register W of a piece and index, whose lane exponents are E.
    template <class W, int piece, int index, auto E>
    static KELO_INLINE simd::Twiddle<T, W::kBits> factor() {
      if constexpr (std::is_same_v<std::remove_cvref_t<decltype(Table)>, OwnConstants>)
        return twiddle<W, N, E>();
      else
        return simd::twiddleFromPairs(simd::load<W::kBits>(Table.data() + 2 * twiddleOffset<T>(piece, index)));
    }

    template <int p, int q>
    static KELO_INLINE auto columnsOf(const std::array<RowReg<p>, N1>& rows) {
      if constexpr (byLevels<p, q>()) return transposeLevels<ColReg<q>, Cols[q].first>(rows);
      else return std::array<ColReg<q>, 0>{};
    }

    template <int... p>
    static std::tuple<std::array<RowReg<p>, N1>...> rowBlocksOf(std::integer_sequence<int, p...>);
    using RowBlocks = decltype(rowBlocksOf(std::make_integer_sequence<int, P>{}));

   public:
    explicit Body(T s) : s_(s) {}

    KELO_INLINE void operator()(const T* in, T* out) const {
      const RowBlocks rows = [&]<int... p>(std::integer_sequence<int, p...>) KELO_INLINE_LAMBDA {
        return RowBlocks{firstStage<p>(in)...};
      }(std::make_integer_sequence<int, P>{});
      unroll<Q>([&](auto q) KELO_INLINE_LAMBDA { secondStage<q>(columns<q>(rows), out); });
    }

   private:
    // Steps 1 to 3 (twiddles before the transposition) for row piece p.
    template <int p>
    KELO_DIRECT_STAGE std::array<RowReg<p>, N1> firstStage(const T* in) const {
      using R = RowReg<p>;
      std::array<R, N1> x;
      // A row whose whole register lies inside the transform is read whole: the lanes past its
      // values carry later elements, which reach no output.
      unroll<N1>([&](auto r) KELO_INLINE_LAMBDA {
        constexpr int at = N2 * r + Rows[p].first;
        if constexpr (at + R::kComplex <= N) x[r] = simd::load<R::kBits>(in + 2 * at);
        else x[r] = loadPiece<rowValues(p)>(in + 2 * at);
      });
      using Stage = StageDft<N1, R, Backward, Scaled && Shape.scaleFirst, Shape>;
      std::array<R, N1> y = runForm(Stage(s_), x);
      if constexpr (Shape.twiddleBefore && !(Rows[p].first == 0 && rowValues(p) == 1)) {
        unroll<N1 - 1>([&](auto k) KELO_INLINE_LAMBDA {
          y[k + 1] = twiddled<Backward>(y[k + 1], factor<R, p, k + 1, rowExponents<p, k + 1>()>());
        });
      }
      return y;
    }

    // Steps 3 (twiddles after the transposition) and 4 for column piece q.
    template <int q>
    KELO_DIRECT_STAGE std::array<ColReg<q>, N2> columns(const RowBlocks& rows) const {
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
          cols[c] = twiddled<Backward>(cols[c], factor<C, q, c, colExponents<q, c>()>());
      });
      return cols;
    }

    // Steps 5 and 6 for column piece q.
    template <int q>
    KELO_DIRECT_STAGE void secondStage(const std::array<ColReg<q>, N2>& cols, T* out) const {
      using Stage = StageDft<N2, ColReg<q>, Backward, Scaled && !Shape.scaleFirst, Shape>;
      const std::array<ColReg<q>, N2> r = runForm(Stage(s_), cols);
      unroll<N2>([&](auto k2) KELO_INLINE_LAMBDA {
        storePiece<colValues(q)>(out + 2 * (N1 * k2 + Cols[q].first), r[k2]);
      });
    }

    T s_;
  };
};

}  // namespace kelo::fft::direct

// The eight kernels of the two-level length n whose geometry is the TwoLevelLength given, with
// its twiddle registers in one table, directTwiddles<n>.
#define KELO_TWO_LEVEL_KERNELS(n, ...)                                                               \
  namespace kelo::fft::direct {                                                                      \
  namespace {                                                                                        \
  using Geometry##n = __VA_ARGS__;                                                                   \
  constexpr auto directTwiddles##n = Geometry##n::twiddlePairs<Real>();                              \
  template <class T, bool Backward, bool Scaled>                                                     \
  using Length##n = Geometry##n::WithTable<directTwiddles##n>::Body<T, Backward, Scaled>;            \
  }                                                                                                  \
  }                                                                                                  \
  KELO_DIRECT_KERNELS(n, direct::Length##n)
