# Cross toolchain: 32-bit Windows through MinGW-w64 (posix thread model, needed by GoogleTest).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(KOVA_TRIPLE i686-w64-mingw32)
set(CMAKE_C_COMPILER   ${KOVA_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KOVA_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${KOVA_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${KOVA_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Colour maths in single precision must give the same bits on both targets.
set(CMAKE_C_FLAGS_INIT   "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
