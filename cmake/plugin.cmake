# Instruction-set flags of the two vector backends.
set(KELO_NATIVE_ISA -mavx512f -mavx512bw -mavx512dq -mavx512vl -mfma -mf16c)
set(KELO_EMULATED_ISA -mavx2 -mfma -mf16c)

# The system headers most units include, parsed once per target instead of once per unit (the
# intrinsics header alone takes over a second to parse with the AVX-512 flags). Nothing that
# brings in std::string: GCC 12 then reports its known false -Warray-bounds inside basic_string,
# which the compiler hides when the header is parsed in the unit.
set(KELO_PLANNING_PCH <algorithm> <cstdint> <limits> <utility> <vector>)
set(KELO_VECTOR_PCH <immintrin.h> <algorithm> <array> <cstdint> <cstring> <type_traits> <utility>
  <vector>)

# kelo_add_objects(target sources definitions flags headers): an object library of plug-in code,
# with the given system headers precompiled.
function(kelo_add_objects target sources defs flags headers)
  add_library(${target} OBJECT ${sources})
  target_compile_definitions(${target} PRIVATE ${defs})
  target_compile_options(${target} PRIVATE ${KELO_WARNINGS} ${KELO_FP_FLAGS} ${flags})
  target_precompile_headers(${target} PRIVATE ${headers})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# kelo_add_plugin(target precision backend output-dir core-target)
#   precision: 32, 16 or 64; backend: native or emulated.
# The library file is always libkelo_fft_avx512_fp<precision>.so, so a host finds a test copy by
# the same exported names; the copies live in their own directory beside their own core library.
function(kelo_add_plugin target fp backend outdir core)
  if(backend STREQUAL "native")
    set(isa ${KELO_NATIVE_ISA})
    if(fp EQUAL 16)
      list(APPEND isa -mavx512fp16)
    endif()
    set(emulated 0)
    set(opt -O3)
  else()
    set(isa ${KELO_EMULATED_ISA})
    set(emulated 1)
    # The emulated copies only serve the tests: without contraction or fast-math every
    # optimisation level computes the same bits, and -O1 compiles them in about two thirds of the
    # time of -O3.
    set(opt -O1)
  endif()

  # Planning code is built for the baseline processor and does not depend on the vector backend:
  # one set of objects per precision serves both plug-ins of that precision.
  set(planning kelo_planning_fp${fp})
  if(NOT TARGET ${planning})
    kelo_add_objects(${planning} "${KELO_PLANNING_SOURCES}" KELO_FP=${fp} -O2 "${KELO_PLANNING_PCH}")
  endif()
  # Kernels and plans carry the vector instructions of the backend.
  kelo_add_objects(${target}_vector "${KELO_VECTOR_SOURCES}" "KELO_FP=${fp};KELO_SIMD_EMULATED=${emulated}"
    "${opt};${isa}" "${KELO_VECTOR_PCH}")
  set(objects $<TARGET_OBJECTS:${planning}> $<TARGET_OBJECTS:${target}_vector>)
  # The objects, for test and benchmark programs that call internals directly.
  set(${target}_OBJECTS ${objects} PARENT_SCOPE)

  add_library(${target} SHARED ${objects})
  target_link_libraries(${target} PRIVATE ${core})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME kelo_fft_avx512_fp${fp}
    LIBRARY_OUTPUT_DIRECTORY ${outdir}
    BUILD_RPATH "$ORIGIN"
    INSTALL_RPATH "$ORIGIN"
    BUILD_WITH_INSTALL_RPATH ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_link_options(${target} PRIVATE -Wl,--no-undefined -Wl,-z,defs
    -Wl,--version-script=${CMAKE_SOURCE_DIR}/cmake/plugin-exports.map)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/plugin-exports.map)
endfunction()
