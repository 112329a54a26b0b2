/*
 * Resolves paths against the running executable's folder, found through Linux's /proc, independent
 * of the working directory.
 */
#include "tests/support/paths.hpp"

#include <filesystem>

namespace kelo::test {

std::string besideProgram(const std::string& relative) {
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
  return (program.parent_path() / relative).lexically_normal().string();
}

}  // namespace kelo::test
