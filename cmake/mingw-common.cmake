# Shared by the two MinGW-w64 toolchains: the caller sets KOVA_TRIPLE and CMAKE_SYSTEM_PROCESSOR.
# The posix thread model is the one GoogleTest builds with.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER   ${KOVA_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KOVA_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${KOVA_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${KOVA_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
