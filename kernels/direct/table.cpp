// The table of direct kernels, eight entries per length of directSizes in variant order.
#include "kernels/direct/kernels.hpp"

namespace kelo::fft {
namespace {

// Expands to the switch case for length n, pasting n into eight kernel names. The position in the
// list is the variant number: 4 for forward, plus 2 for scaled, plus 1 for out of place, so
// FwdScaledInplace sits at 4 + 2 + 0 = 6. Reordering the list changes which kernel an index
// selects.
#define KELO_DIRECT_ENTRIES(n)                                                                        \
  case n:                                                                                             \
    return {{{.inplace = directKernel##n##BwdInplace}, {.ooplace = directKernel##n##BwdOoplace},        \
             {.inplace = directKernel##n##BwdScaledInplace}, {.ooplace = directKernel##n##BwdScaledOoplace}, \
             {.inplace = directKernel##n##FwdInplace}, {.ooplace = directKernel##n##FwdOoplace},        \
             {.inplace = directKernel##n##FwdScaledInplace}, {.ooplace = directKernel##n##FwdScaledOoplace}}};

// The eight kernels of length n (every listed length has them).
constexpr std::array<KernelEntry, 8> entriesOf(std::int32_t n) {
  // The preprocessor guards around the cases mirror the three lists of directSizes: 50 and the
  // lengths from 72 to 128 are left out when KELO_FP is 64, and those from 144 need KELO_FP 16. A
  // length added to a list needs its case under the same condition.
  switch (n) {
    KELO_DIRECT_ENTRIES(1)
    KELO_DIRECT_ENTRIES(2)
    KELO_DIRECT_ENTRIES(3)
    KELO_DIRECT_ENTRIES(4)
    KELO_DIRECT_ENTRIES(5)
    KELO_DIRECT_ENTRIES(6)
    KELO_DIRECT_ENTRIES(7)
    KELO_DIRECT_ENTRIES(8)
    KELO_DIRECT_ENTRIES(9)
    KELO_DIRECT_ENTRIES(10)
    KELO_DIRECT_ENTRIES(11)
    KELO_DIRECT_ENTRIES(12)
    KELO_DIRECT_ENTRIES(13)
    KELO_DIRECT_ENTRIES(14)
    KELO_DIRECT_ENTRIES(15)
    KELO_DIRECT_ENTRIES(16)
    KELO_DIRECT_ENTRIES(18)
    KELO_DIRECT_ENTRIES(20)
    KELO_DIRECT_ENTRIES(21)
    KELO_DIRECT_ENTRIES(24)
    KELO_DIRECT_ENTRIES(25)
    KELO_DIRECT_ENTRIES(27)
    KELO_DIRECT_ENTRIES(28)
    KELO_DIRECT_ENTRIES(30)
    KELO_DIRECT_ENTRIES(32)
    KELO_DIRECT_ENTRIES(36)
    KELO_DIRECT_ENTRIES(40)
    KELO_DIRECT_ENTRIES(45)
    KELO_DIRECT_ENTRIES(48)
#if KELO_FP != 64
    KELO_DIRECT_ENTRIES(50)
#endif
    KELO_DIRECT_ENTRIES(54)
    KELO_DIRECT_ENTRIES(60)
    KELO_DIRECT_ENTRIES(64)
#if KELO_FP != 64
    KELO_DIRECT_ENTRIES(72)
    KELO_DIRECT_ENTRIES(75)
    KELO_DIRECT_ENTRIES(80)
    KELO_DIRECT_ENTRIES(90)
    KELO_DIRECT_ENTRIES(96)
    KELO_DIRECT_ENTRIES(108)
    KELO_DIRECT_ENTRIES(120)
    KELO_DIRECT_ENTRIES(128)
#endif
#if KELO_FP == 16
    KELO_DIRECT_ENTRIES(144)
    KELO_DIRECT_ENTRIES(160)
    KELO_DIRECT_ENTRIES(180)
    KELO_DIRECT_ENTRIES(192)
    KELO_DIRECT_ENTRIES(216)
    KELO_DIRECT_ENTRIES(240)
#endif
    default:
      // A listed length without a case would still compile and get eight value-initialised entries
      // from here.
      return {};
  }
}

#undef KELO_DIRECT_ENTRIES

constexpr std::array<KernelEntry, 8 * directSizes.size()> makeTable() {
  std::array<KernelEntry, 8 * directSizes.size()> table{};
  for (std::size_t i = 0; i < directSizes.size(); ++i) {
    const std::array<KernelEntry, 8> e = entriesOf(directSizes[i]);
    // Length 18 has i = 16 in every list, so its kernels fill 128 to 135 and its forward scaled
    // in-place kernel (v = 6) is entry 134.
    for (std::size_t v = 0; v < 8; ++v) table[8 * i + v] = e[v];
  }
  return table;
}

}  // namespace

// Indices follow positions in directSizes, so inserting a length shifts the entries of all longer
// ones.
const std::array<KernelEntry, 8 * directSizes.size()> directKernels = makeTable();

}  // namespace kelo::fft
