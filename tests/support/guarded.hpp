#pragma once
// Guarded test memory: a buffer placed against an inaccessible page, so that any access past its
// end (or before its start) faults at once, and filled with a poison pattern, so that a write into
// a gap the operation was not given is seen afterwards.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>

namespace kelo::test {

class GuardedBytes {
 public:
  enum class Side { End, Start };  // which end of the buffer touches the protected page
  GuardedBytes(std::size_t bytes, Side side);
  ~GuardedBytes();
  GuardedBytes(const GuardedBytes&) = delete;
  GuardedBytes& operator=(const GuardedBytes&) = delete;

  unsigned char* bytes() { return data_; }
  std::size_t size() const { return size_; }

 private:
  unsigned char* mapping_ = nullptr;
  std::size_t mappingSize_ = 0;
  unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
};

inline constexpr unsigned char kPoisonByte = 0xFF;  // all-ones: a NaN in every precision

// A buffer of `count` scalars of T. Every scalar starts as poison (a NaN); an operation's own
// scalars are then written by the test, and gapsIntact tells whether everything else still holds
// the poison afterwards.
template <class T>
class Guarded {
 public:
  explicit Guarded(std::size_t count, GuardedBytes::Side side = GuardedBytes::Side::End)
      : mem_(count * sizeof(T), side), count_(count) {
    poison();
  }
  T* data() { return reinterpret_cast<T*>(mem_.bytes()); }
  std::size_t size() const { return count_; }
  T& operator[](std::size_t i) { return data()[i]; }

  void poison() { std::memset(mem_.bytes(), kPoisonByte, mem_.size()); }

  // True when every scalar i with !owned(i) still holds the poison pattern.
  bool gapsIntact(const std::function<bool(std::size_t)>& owned) {
    for (std::size_t i = 0; i < count_; ++i) {
      if (owned(i)) continue;
      const unsigned char* b = mem_.bytes() + i * sizeof(T);
      for (std::size_t k = 0; k < sizeof(T); ++k)
        if (b[k] != kPoisonByte) return false;
    }
    return true;
  }

 private:
  GuardedBytes mem_;
  std::size_t count_;
};

}  // namespace kelo::test
