# One static library per layer folder; its sources are the folder's .cpp files and it links the
# layers listed before it. A folder without sources yet adds nothing.
set(KOVA_LAYER_TARGETS "")

function(kova_add_layers)
  set(previous "")
  foreach(folder IN LISTS ARGN)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    if(NOT sources)
      continue()
    endif()
    string(REPLACE "/" "_" name ${folder})
    string(REPLACE "platform_" "" name ${name})
    set(target kova_${name})
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC
      $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}/platform>
      $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}>
      $<INSTALL_INTERFACE:include/kova>)
    target_link_libraries(${target} PUBLIC ${previous})
    if(folder STREQUAL "platform/vcl")
      target_link_libraries(${target} PUBLIC user32 gdi32 comctl32 comdlg32 shell32 ole32)
      set(pch_owner ${target})
    endif()
    if(folder STREQUAL "platform/tb")
      target_link_libraries(${target} PUBLIC oleacc oleaut32)
    endif()
    kova_precompile(${target} ${pch_owner})
    set(previous ${target})
    list(APPEND KOVA_LAYER_TARGETS ${target})
  endforeach()
  set(KOVA_LAYER_TARGETS ${KOVA_LAYER_TARGETS} PARENT_SCOPE)
  # The whole pack as one name for programs.
  add_library(kova INTERFACE)
  target_link_libraries(kova INTERFACE ${previous})
  add_library(Kova::kova ALIAS kova)
endfunction()
