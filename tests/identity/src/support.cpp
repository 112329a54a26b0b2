#include "tests/identity/src/support.hpp"

#include <cstdio>
#include <cstring>

namespace kelo::fft::identity {

namespace {
bool anyFailure = false;

constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

std::uint64_t mixBytes(std::uint64_t h, const unsigned char* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * kFnvPrime;
  return h;
}
}  // namespace

Real inputValue(std::uint64_t seed, std::uint64_t i) {
  std::uint64_t x = (seed + 1) * 0x9e3779b97f4a7c15ull + i * 0xbf58476d1ce4e5b9ull;
  x ^= x >> 29;
  x *= 0x94d049bb133111ebull;
  x ^= x >> 32;
  return static_cast<Real>(static_cast<int>(x % 2048) - 1024) / static_cast<Real>(1024);
}

Buffer::Buffer(std::size_t size, std::uint64_t seed, std::size_t offset)
    : offset_(offset), lines_((offset + size + 2 * V - 1) / V + 1) {
  fill(seed);
}

void Buffer::fill(std::uint64_t seed) {
  Real* all = reinterpret_cast<Real*>(lines_.data());
  for (std::size_t i = 0; i < lines_.size() * V; ++i) all[i] = inputValue(seed, i);
}

std::uint64_t Buffer::digest(std::uint64_t h) const {
  return mixBytes(h, reinterpret_cast<const unsigned char*>(lines_.data()), lines_.size() * sizeof(Line));
}

std::uint64_t digestOf(std::initializer_list<const Buffer*> buffers, std::uint64_t extra) {
  std::uint64_t h = kFnvOffset;
  for (const Buffer* b : buffers) h = b->digest(h);
  unsigned char bytes[sizeof extra];
  std::memcpy(bytes, &extra, sizeof extra);
  return mixBytes(h, bytes, sizeof bytes);
}

void report(const std::string& name, std::uint64_t digest) {
  std::printf("%s %016llx\n", name.c_str(), static_cast<unsigned long long>(digest));
  std::fflush(stdout);
}

void fail(const std::string& message) {
  std::fprintf(stderr, "identity: %s\n", message.c_str());
  anyFailure = true;
}

bool failed() { return anyFailure; }

}  // namespace kelo::fft::identity
