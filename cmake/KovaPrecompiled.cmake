# Every translation unit of the pack parses <windows.h> and the standard library's containers
# (some 180,000 lines); the tests add GoogleTest. Each is parsed once per build into a
# precompiled header, shared by every target with the same flags.
set(KOVA_SYSTEM_HEADERS
  <windows.h> <commctrl.h> <uxtheme.h>
  <algorithm> <array> <cstdint> <functional> <map> <memory> <optional> <span> <string>
  <string_view> <utility> <vector>)

# ccache caches a compile that uses a precompiled header only with -fpch-preprocess.
if(CCACHE_PROGRAM AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fpch-preprocess>)
endif()

# kova_precompile(TARGET OWNER [HEADERS...]): TARGET reuses OWNER's precompiled header, or
# builds it from the system headers and HEADERS when it is OWNER itself.
function(kova_precompile target owner)
  if(target STREQUAL owner)
    target_precompile_headers(${target} PRIVATE ${KOVA_SYSTEM_HEADERS} ${ARGN})
  else()
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endif()
endfunction()
