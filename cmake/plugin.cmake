# Instruction-set flags of the two vector backends.
set(KELO_NATIVE_ISA -mavx512f -mavx512bw -mavx512dq -mavx512vl -mfma -mf16c)
set(KELO_EMULATED_ISA -mavx2 -mfma -mf16c)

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
  else()
    set(isa ${KELO_EMULATED_ISA})
    set(emulated 1)
  endif()

  set(defs KELO_FP=${fp} KELO_SIMD_EMULATED=${emulated})

  # Planning code is built for the baseline processor, kernels and plans with the vector ISA.
  set(objects)
  foreach(part planning vector)
    if(part STREQUAL "planning")
      set(sources ${KELO_PLANNING_SOURCES})
      set(flags -O2)
    else()
      set(sources ${KELO_VECTOR_SOURCES})
      set(flags -O3 ${isa})
    endif()
    if(NOT sources)
      continue()
    endif()
    add_library(${target}_${part} OBJECT ${sources})
    target_compile_definitions(${target}_${part} PRIVATE ${defs})
    target_compile_options(${target}_${part} PRIVATE ${KELO_WARNINGS} ${KELO_FP_FLAGS} ${flags})
    target_include_directories(${target}_${part} PRIVATE ${CMAKE_SOURCE_DIR})
    set_target_properties(${target}_${part} PROPERTIES
      CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    list(APPEND objects $<TARGET_OBJECTS:${target}_${part}>)
  endforeach()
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
