# Finds the M runtime: M_RUNTIME_DIR is its directory, and the target m_runtime carries its header.

if(NOT M_RUNTIME_DIR)
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/find-runtime
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(M_RUNTIME_DIR "${found}" CACHE PATH "Directory of the M runtime" FORCE)
endif()
if(NOT EXISTS "${M_RUNTIME_DIR}/gtmxc_types.h")
  message(FATAL_ERROR "No M runtime found: set ydb_dist or M_RUNTIME_DIR to its directory.")
endif()

add_library(m_runtime INTERFACE)
target_include_directories(m_runtime SYSTEM INTERFACE ${M_RUNTIME_DIR})
