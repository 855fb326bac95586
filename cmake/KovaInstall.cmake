# 'cmake --install' puts the pack's libraries, headers and a package config in the prefix, so
# that a program's own CMake project can find_package(Kova) and link Kova::kova.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# kova_resources is an object library: its .res object (the glyphs the themes load and the
# common-controls manifest) must be linked into the program's own module.
install(TARGETS ${KOVA_LAYER_TARGETS} kova kova_resources EXPORT KovaTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        OBJECTS DESTINATION ${CMAKE_INSTALL_LIBDIR}/kova-objects)
install(FILES resources/KovaResources.h DESTINATION include/kova/resources)
foreach(folder platform/vcl platform/tb framework themes core items panels)
  string(REPLACE "platform/" "" dest ${folder})
  install(DIRECTORY ${folder}/ DESTINATION include/kova/${dest} FILES_MATCHING PATTERN "*.h")
endforeach()
install(EXPORT KovaTargets NAMESPACE Kova:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Kova)
file(WRITE ${CMAKE_BINARY_DIR}/KovaConfig.cmake
  "include(\${CMAKE_CURRENT_LIST_DIR}/KovaTargets.cmake)\n")
write_basic_package_version_file(${CMAKE_BINARY_DIR}/KovaConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/KovaConfig.cmake ${CMAKE_BINARY_DIR}/KovaConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Kova)
