# One static library per source layer. Sources are picked up from the layer's
# folder and its subfolders (the parser keeps one subfolder per stage), so
# adding a file needs no edit here; a subfolder that is a target of its own
# (an engine adapter) is named in EXCLUDE_DIRS. The link line lists only the
# layers the folder may use, which is what keeps a lower layer from reaching
# a higher one.
function(ledgerlift_layer target dir)
  cmake_parse_arguments(L "" "" "PUBLIC_DEPS;PRIVATE_DEPS;EXTRA_DIRS;EXCLUDE_DIRS" ${ARGN})
  set(globs ${dir}/*.cpp ${dir}/*.h)
  foreach(extra IN LISTS L_EXTRA_DIRS)
    list(APPEND globs ${extra}/*.cpp ${extra}/*.h)
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${globs})
  foreach(excluded IN LISTS L_EXCLUDE_DIRS)
    list(FILTER sources EXCLUDE REGEX "/${excluded}/")
  endforeach()
  list(FILTER sources EXCLUDE REGEX ".*/main\\.cpp$")
  set(has_cpp FALSE)
  foreach(s IN LISTS sources)
    if(s MATCHES "\\.cpp$")
      set(has_cpp TRUE)
    endif()
  endforeach()
  if(has_cpp)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${L_PUBLIC_DEPS} PRIVATE ${L_PRIVATE_DEPS})
  else()
    # A layer with no code yet still exists so that its users can link it.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${L_PUBLIC_DEPS})
  endif()
endfunction()

# One GoogleTest program per layer, built from tests/<layer>/*.cpp.
function(ledgerlift_layer_tests layer)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${layer} ${sources})
  target_link_libraries(test_${layer} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(test_${layer} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(test_${layer} PRIVATE
    LEDGERLIFT_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    LEDGERLIFT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # Tesseract's OpenMP threads, unlimited, made a page take ten times as
  # long and many times the cores; the program limits them itself
  # (cli/threadlimit.h), the test programs get the limit from here. The
  # discovered tests' properties are written out flat, so a list value
  # (two labels) would swallow the names after it: one label, one value.
  gtest_discover_tests(test_${layer} DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS unit ENVIRONMENT "OMP_THREAD_LIMIT=1")
endfunction()
