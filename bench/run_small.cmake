# Runs a benchmark once on a small generated data file, so that it keeps running as the program changes:
#   cmake -DGENERATE=<belvorn_generate_data> -DBENCH=<benchmark> -DDATA=<file> -P run_small.cmake
# Its times on a small file in a debug build prove nothing, so a goal it misses (exit status 3) passes; a run
# that fails does not.
if(NOT EXISTS "${DATA}")
    get_filename_component(folder "${DATA}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    execute_process(COMMAND "${GENERATE}" "${DATA}" --addresses 2000 RESULT_VARIABLE generated)
    if(NOT generated EQUAL 0)
        file(REMOVE "${DATA}")
        message(FATAL_ERROR "generating ${DATA} failed: ${generated}")
    endif()
endif()
execute_process(COMMAND "${BENCH}" "${DATA}" --runs 1 RESULT_VARIABLE result)
if(NOT (result EQUAL 0 OR result EQUAL 3))
    message(FATAL_ERROR "${BENCH} failed: ${result}")
endif()
