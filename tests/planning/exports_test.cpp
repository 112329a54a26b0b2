// What a host sees of each plug-in file: exactly five exported symbols, the version text, and the
// two makers behind their pointer variables; and the twiddle writers of the core library beside
// it. The shipped native file is loaded too: only its planning code (built for any processor) is
// run.
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "factory/makers.hpp"
#include "tests/planning/build_values.hpp"
#include "tests/support/paths.hpp"

namespace kelo::fft::test {
namespace {

using Complex = std::complex<Real>;

struct Exported {
  std::uint64_t size;
  bool writable;
  bool code;
};

// The defined symbols of a shared library's dynamic symbol table, read from its ELF file.
std::map<std::string, Exported> exportedSymbols(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> file((std::istreambuf_iterator<char>(in)), {});
  std::map<std::string, Exported> out;
  if (file.size() < sizeof(Elf64_Ehdr)) return out;
  Elf64_Ehdr eh;
  std::memcpy(&eh, file.data(), sizeof eh);
  std::vector<Elf64_Shdr> sections(eh.e_shnum);
  std::memcpy(sections.data(), file.data() + eh.e_shoff, eh.e_shnum * sizeof(Elf64_Shdr));
  for (const Elf64_Shdr& sh : sections) {
    if (sh.sh_type != SHT_DYNSYM) continue;
    const char* names = file.data() + sections[sh.sh_link].sh_offset;
    for (std::size_t off = sh.sh_entsize; off < sh.sh_size; off += sh.sh_entsize) {
      Elf64_Sym sym;
      std::memcpy(&sym, file.data() + sh.sh_offset + off, sizeof sym);
      if (sym.st_shndx == SHN_UNDEF || sym.st_shndx >= eh.e_shnum) continue;
      const Elf64_Shdr& home = sections[sym.st_shndx];
      out[names + sym.st_name] = {sym.st_size, (home.sh_flags & SHF_WRITE) != 0,
                                  ELF64_ST_TYPE(sym.st_info) == STT_FUNC};
    }
  }
  return out;
}

struct Library {
  void* handle;
  explicit Library(const std::string& path) : handle(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
  ~Library() {
    if (handle) dlclose(handle);
  }
  void* symbol(const std::string& name) const { return dlsym(handle, name.c_str()); }
};

class PluginFile : public ::testing::TestWithParam<std::string> {
 protected:
  std::string path() const {
    return GetParam() + "/libkelo_fft_avx512_fp" + kBitsText + ".so";
  }
  std::string name(const char* stem, const char* suffix = "") const {
    return std::string(stem) + kBitsText + suffix;
  }
};

TEST_P(PluginFile, ExportsExactlyFiveSymbols) {
  const auto symbols = exportedSymbols(path());
  ASSERT_EQ(symbols.size(), 5u) << path();
  const std::string cc = name("kelo_fft_seq_makeFactory_avx512_fp", "_cc");
  const std::string rc = name("kelo_fft_seq_makeFactory_avx512_fp", "_rc");
  const std::string version = name("kelo_fft_seq_version_avx512_fp");
  for (const std::string& pointer : {cc, rc}) {
    ASSERT_TRUE(symbols.count(pointer)) << pointer;
    EXPECT_EQ(symbols.at(pointer).size, sizeof(void*));
    EXPECT_TRUE(symbols.at(pointer).writable);
  }
  ASSERT_TRUE(symbols.count(version));
  EXPECT_EQ(symbols.at(version).size, 6u);
  EXPECT_FALSE(symbols.at(version).writable);
  // The other two are the makers the pointers point at.
  Library lib(path());
  ASSERT_NE(lib.handle, nullptr) << dlerror();
  std::vector<std::string> makers;
  for (const std::string& pointer : {cc, rc}) {
    void* const* slot = static_cast<void* const*>(lib.symbol(pointer));
    ASSERT_NE(slot, nullptr);
    Dl_info info;
    ASSERT_NE(dladdr(*slot, &info), 0);
    ASSERT_NE(info.dli_sname, nullptr);
    makers.push_back(info.dli_sname);
    ASSERT_TRUE(symbols.count(makers.back())) << makers.back();
    EXPECT_TRUE(symbols.at(makers.back()).code);
    EXPECT_NE(makers.back().find("kelo3fft3seq18makeFactory_avx512"), std::string::npos);
  }
  EXPECT_NE(makers[0], makers[1]);
}

TEST_P(PluginFile, VersionAndMakersAreReachableByName) {
  Library lib(path());
  ASSERT_NE(lib.handle, nullptr) << dlerror();
  const auto* version = static_cast<const char*>(lib.symbol(name("kelo_fft_seq_version_avx512_fp")));
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(std::memcmp(version, "0.6.0", 6), 0);

  using CcMaker = seq::MakerFn<Real, Complex, Complex>;
  using RcMaker = seq::MakerFn<Real, Real, Complex>;
  auto* cc = static_cast<CcMaker*>(lib.symbol(name("kelo_fft_seq_makeFactory_avx512_fp", "_cc")));
  auto* rc = static_cast<RcMaker*>(lib.symbol(name("kelo_fft_seq_makeFactory_avx512_fp", "_rc")));
  ASSERT_TRUE(cc && rc && *cc && *rc);

  Configuration config;
  config.set(Parameter::L1DataCacheKiB, 48);
  const std::string bits = kBitsText;
  {
    auto complex = (*cc)(config);
    auto real = (*rc)(config);
    EXPECT_EQ(complex->toString(), "FftSeqFactoryCC<float" + bits + "_t>(avx512)");
    EXPECT_EQ(real->toString(), "FftSeqFactoryRC<float" + bits + "_t>(avx512)");
    EXPECT_NE(real->complexFactory(), nullptr);
    // Planning code runs on any processor.
    const Dim d{100, 0, 0};
    FactorList list;
    TwidTable<Real> twid;
    EXPECT_EQ(complex->prepareInplace(1, &d, true, list, twid),
              byBuild<std::uint64_t>(208, 320, 152));
  }
}

// The core library's twiddle writers, as its dynamic symbol table names them: factor lists are
// signed 32-bit words, so each writer takes `int const*` (PKi; PKj would be unsigned), and a
// plug-in built against these signatures binds to them by name.
TEST_P(PluginFile, CoreWritersTakeSignedFactorWords) {
  std::set<std::string> writers;
  for (const auto& [name, exported] : exportedSymbols(GetParam() + "/libkelo_core.so"))
    if (exported.code && name.find("TwidTable") != std::string::npos) writers.insert(name);
  const std::set<std::string> want = {
      // writeRowTwidTable<L, T>(bool, long, int const*, T*) for <8, float>, <16, _Float16> and
      // <4, double>
      "_ZN4kelo3fft17writeRowTwidTableILi8EfEEvblPKiPT0_",
      "_ZN4kelo3fft17writeRowTwidTableILi16EDF16_EEvblPKiPT0_",
      "_ZN4kelo3fft17writeRowTwidTableILi4EdEEvblPKiPT0_",
      // writeColTwidTable<T>(int const*, T*)
      "_ZN4kelo3fft17writeColTwidTableIfEEvPKiPT_",
      "_ZN4kelo3fft17writeColTwidTableIDF16_EEvPKiPT_",
      "_ZN4kelo3fft17writeColTwidTableIdEEvPKiPT_",
  };
  EXPECT_EQ(writers, want);
}

INSTANTIATE_TEST_SUITE_P(Builds, PluginFile, ::testing::Values(kelo::test::emulatedPluginDir(), kelo::test::nativePluginDir()),
                         [](const auto& p) { return p.index == 0 ? "emulated" : "native"; });

}  // namespace
}  // namespace kelo::fft::test
