/*
 * Reserves inaccessible pages, then opens all but the first and last for the buffer.
 */
#include "tests/support/guarded.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <new>

namespace kelo::test {

GuardedBytes::GuardedBytes(std::size_t bytes, Side side) : size_(bytes) {
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t body = (bytes + page - 1) / page * page;
  mappingSize_ = body + 2 * page;  // a protected page on each side
  void* m = mmap(nullptr, mappingSize_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (m == MAP_FAILED) throw std::bad_alloc();
  mapping_ = static_cast<unsigned char*>(m);
  if (body > 0 && mprotect(mapping_ + page, body, PROT_READ | PROT_WRITE) != 0) {
    // No destructor runs after a throwing constructor, so unmap here.
    munmap(mapping_, mappingSize_);
    throw std::bad_alloc();
  }
  // With 4096-byte pages, 100 bytes at End start 3996 into the body, ending at the guard page.
  data_ = side == Side::Start ? mapping_ + page : mapping_ + page + body - bytes;
}

GuardedBytes::~GuardedBytes() { munmap(mapping_, mappingSize_); }

}  // namespace kelo::test
