# Builds the read-only profile catalogue from its SQL text with the sqlite3 program:
#   cmake -DSQLITE3=<program> -DOUTPUT=<file> -DSOURCES=<schema.sql;catalogue.sql> -P build_catalogue.cmake
# The file is built beside the target and renamed into place, so a failed build never leaves a
# half-written catalogue behind.
set(_tmp "${OUTPUT}.tmp")
file(REMOVE "${_tmp}")
set(_args)
foreach(_src IN LISTS SOURCES)
    list(APPEND _args ".read \"${_src}\"")
endforeach()
execute_process(COMMAND "${SQLITE3}" -bail "${_tmp}" ${_args}
    RESULT_VARIABLE _result ERROR_VARIABLE _error OUTPUT_VARIABLE _output)
if(NOT _result EQUAL 0 OR NOT _error STREQUAL "")
    file(REMOVE "${_tmp}")
    message(FATAL_ERROR "Building ${OUTPUT} failed (${_result}): ${_error}${_output}")
endif()
file(RENAME "${_tmp}" "${OUTPUT}")
