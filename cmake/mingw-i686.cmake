# Cross toolchain: 32-bit Windows through MinGW-w64.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(KOVA_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
# Colour maths in single precision must give the same bits on both targets.
set(CMAKE_C_FLAGS_INIT   "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
