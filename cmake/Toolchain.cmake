# Language level, warnings and sanitizers, for every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()
set(CMAKE_CXX_FLAGS_RELEASE "-O2")

# Records are built with designated initializers, which may leave fields at their defaults.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow=local -Wno-missing-field-initializers)
# GCC 12 reports impossible overlaps inside std::string's operator+ (GCC bug 105329).
add_compile_options(-Wno-restrict)
# Every M process loads these libraries: keep their own calls direct and their relocations few.
add_compile_options(-fno-semantic-interposition -fvisibility-inlines-hidden)
add_link_options(LINKER:--as-needed)
string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,-Bsymbolic -Wl,--no-undefined -Wl,-z,nodelete")

# The link's hot path crosses files: see mframe/fiber.h.
if(NOT HOSTLAYER_SANITIZE)
  include(CheckIPOSupported)
  check_ipo_supported(RESULT ipo_supported LANGUAGES CXX)
  set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ${ipo_supported})
endif()

if(HOSTLAYER_SANITIZE)
  set(CMAKE_CXX_FLAGS_RELEASE "-O0 -g1")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
  # The runtime is not instrumented, so its processes must preload these.
  foreach(library libasan.so libstdc++.so)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    list(APPEND HOSTLAYER_PRELOAD ${path})
  endforeach()
  list(JOIN HOSTLAYER_PRELOAD ":" HOSTLAYER_PRELOAD)
endif()
