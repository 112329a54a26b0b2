#pragma once
// A writable buffer whose last byte is followed directly by an inaccessible page, so that any
// access past its end faults.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <stdexcept>

namespace kelo::test {

class GuardedPage {
 public:
  explicit GuardedPage(std::size_t bytes) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    usable_ = (bytes + page - 1) / page * page;
    size_ = usable_ + page;
    void* p = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::runtime_error("mmap failed");
    base_ = static_cast<unsigned char*>(p);
    if (mprotect(base_ + usable_, page, PROT_NONE) != 0) {
      munmap(base_, size_);
      throw std::runtime_error("mprotect failed");
    }
  }
  ~GuardedPage() { munmap(base_, size_); }
  GuardedPage(const GuardedPage&) = delete;
  GuardedPage& operator=(const GuardedPage&) = delete;

  // Fills the whole accessible part with the byte value.
  void fill(unsigned char value) { std::memset(base_, value, usable_); }

  // The first `count` objects of T that end exactly at the inaccessible page.
  template <class T>
  T* last(std::size_t count) const {
    return reinterpret_cast<T*>(base_ + usable_) - count;
  }

 private:
  unsigned char* base_ = nullptr;
  std::size_t usable_ = 0;
  std::size_t size_ = 0;
};

}  // namespace kelo::test
