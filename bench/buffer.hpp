/*
 * The constructor allocates uninitialised storage that is released with the buffer, so callers
 * must fill it, by fillRandom or through data(), before reading it.
 */
#pragma once
// 64-byte aligned scalar buffers filled with reproducible values in [-1, 1).
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>

namespace kelo::bench {

template <class T>
class Buffer {
 public:
  explicit Buffer(std::size_t count) : count_(count) {
    // aligned_alloc expects a multiple of the alignment, so 100 bytes round up to 128. A zero
    // count still takes 64 bytes, which leaves null to mean failure.
    const std::size_t bytes = (count * sizeof(T) + 63) / 64 * 64;
    data_.reset(static_cast<T*>(std::aligned_alloc(64, bytes == 0 ? 64 : bytes)));
    if (!data_) throw std::bad_alloc();
  }

  T* data() { return data_.get(); }
  std::size_t size() const { return count_; }

  void fillRandom(unsigned seed = 1) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    for (std::size_t i = 0; i < count_; ++i) data_[i] = static_cast<T>(dist(gen));
  }

 private:
  struct Free {
    void operator()(T* p) const { std::free(p); }
  };
  std::unique_ptr<T[], Free> data_;
  std::size_t count_;
};

}  // namespace kelo::bench
