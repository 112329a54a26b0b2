/*
 * Fills buffers with reproducible values and reduces their final bits to one 64-bit number. The
 * constructor fills a Buffer, an entry works through data(), and digestOf then chains the buffers'
 * digests into the value that report prints. Failures set a shared flag that failed() reads.
 */
#include "tests/identity/src/support.hpp"

#include <cstdio>
#include <cstring>

namespace kelo::fft::identity {

namespace {
bool anyFailure = false;

// One multiply and one shift per 64-bit word, each step a bijection: cheap enough for an emulator
// that runs scalar code at a few tens of millions of instructions per second.
std::uint64_t mix(std::uint64_t h, std::uint64_t word) {
  h = (h ^ word) * 0x9e3779b97f4a7c15ull;
  // The product carries changes only towards higher bits; the shift brings them back down.
  return h ^ (h >> 29);
}
}  // namespace

// Rounds offset + size up to whole registers and adds two for guards: with V = 16, offset 3 and
// size 14 take 2 + 2 lines.
Buffer::Buffer(std::int64_t size, std::uint64_t seed, std::int64_t offset)
    : offset_(offset), lines_(static_cast<std::size_t>((offset + size + 2 * V - 1) / V + 1)) {
  fill(seed);
}

Buffer::Buffer(std::int64_t size, Zeroed)
    : offset_(0), lines_(static_cast<std::size_t>((size + 2 * V - 1) / V + 1)) {}

void Buffer::fill(std::uint64_t seed) {
  Real* all = reinterpret_cast<Real*>(lines_.data());
  std::uint64_t x = seed * 0xbf58476d1ce4e5b9ull + 1;
  for (std::size_t i = 0; i < lines_.size() * V; ++i) {
    x = x * 6364136223846793005ull + 1442695040888963407ull;
    // The top 11 bits, 0 to 2047, map to -1 through 1023/1024.
    all[i] = static_cast<Real>(static_cast<int>(x >> 53) - 1024) / static_cast<Real>(1024);
  }
}

std::uint64_t Buffer::digest(std::uint64_t h) const {
  static_assert(sizeof(Line) % sizeof(std::uint64_t) == 0);
  const std::size_t words = lines_.size() * sizeof(Line) / sizeof(std::uint64_t);
  for (std::size_t i = 0; i < words; ++i) {
    std::uint64_t w;
    // Hashes bits, not values, so 0 and -0 differ.
    std::memcpy(&w, reinterpret_cast<const unsigned char*>(lines_.data()) + i * sizeof w, sizeof w);
    h = mix(h, w);
  }
  return h;
}

std::uint64_t digestOf(std::initializer_list<const Buffer*> buffers, std::uint64_t extra) {
  std::uint64_t h = 0;
  // Each digest seeds the next, so buffer order matters.
  for (const Buffer* b : buffers) h = b->digest(h);
  return mix(h, extra);
}

void report(const std::string& name, std::uint64_t digest) {
  std::printf("%s %016llx\n", name.c_str(), static_cast<unsigned long long>(digest));
  std::fflush(stdout);
}

void fail(const std::string& message) {
  std::fprintf(stderr, "identity: %s\n", message.c_str());
  // Nothing clears this, so one failure marks the whole run.
  anyFailure = true;
}

bool failed() { return anyFailure; }

}  // namespace kelo::fft::identity
