// The identity check program: runs the kernel and plan entries of the groups named on the
// command line (every group when none is named) and prints one line per entry, its name and a
// digest of its output bits. Built once on each vector backend, it must print the same lines on
// both; scripts/native-check.sh compares them.
#include <cstdio>
#include <cstring>

#include "tests/identity/src/support.hpp"

namespace {

struct Group {
  const char* name;
  void (*run)();
};

constexpr Group kGroups[] = {
    {"direct", kelo::fft::identity::runDirect}, {"vector", kelo::fft::identity::runVector},
    {"row", kelo::fft::identity::runRow},       {"combine", kelo::fft::identity::runCombine},
    {"multiply", kelo::fft::identity::runMultiply}, {"plans", kelo::fft::identity::runPlans},
};

}  // namespace

int main(int argc, char** argv) {
  for (int a = 1; a < argc; ++a) {
    bool known = false;
    for (const Group& g : kGroups) known = known || std::strcmp(argv[a], g.name) == 0;
    if (!known) {
      std::fprintf(stderr, "usage: %s [direct|vector|row|combine|multiply|plans]...\n", argv[0]);
      return 2;
    }
  }
  for (const Group& g : kGroups) {
    bool chosen = argc == 1;
    for (int a = 1; a < argc; ++a) chosen = chosen || std::strcmp(argv[a], g.name) == 0;
    if (chosen) g.run();
  }
  return kelo::fft::identity::failed() ? 1 : 0;
}
