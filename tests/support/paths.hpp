#pragma once
// The folders of the built plug-ins. The build gives their places relative to the folder of the
// test program (KELO_LIB_DIR for the shipped plug-ins, KELO_EMU_DIR for the emulated copies), so
// that no absolute path of one checkout enters the compiled tests.
#include <string>

namespace kelo::test {

// `relative` resolved against the folder that holds the running program.
std::string besideProgram(const std::string& relative);

inline std::string nativePluginDir() { return besideProgram(KELO_LIB_DIR); }
inline std::string emulatedPluginDir() { return besideProgram(KELO_EMU_DIR); }

}  // namespace kelo::test
