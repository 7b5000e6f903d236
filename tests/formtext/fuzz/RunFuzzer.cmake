# cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DCXX=... -DQT_DIR=... -DSECONDS=... -DCORPUS_DIR=...
#       -P RunFuzzer.cmake
# Builds the fuzzer and runs it over the corpus; any crash, leak, hang or round-trip mismatch
# fails.
set(fuzz_dir ${SOURCE_DIR}/tests/formtext/fuzz)
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${fuzz_dir} -B ${BUILD_DIR} -G Ninja -DCMAKE_BUILD_TYPE=
            -DCMAKE_CXX_COMPILER=${CXX} -DQt6_DIR=${QT_DIR} -DDOSSIVA_SOURCE_DIR=${SOURCE_DIR}
    RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR "configuring the fuzzer failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} -j2 RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR "building the fuzzer failed")
endif()

# New inputs go to a scratch directory; the corpus itself, where there is one, only seeds.
set(work_dir ${BUILD_DIR}/inputs)
set(seeds "")
if(IS_DIRECTORY "${CORPUS_DIR}")
    set(seeds "${CORPUS_DIR}")
else()
    message(STATUS "No form text corpus at ${CORPUS_DIR}: the fuzzer starts from nothing")
endif()
file(REMOVE_RECURSE ${work_dir})
file(MAKE_DIRECTORY ${work_dir})
set(ENV{ASAN_OPTIONS} "detect_leaks=1:abort_on_error=0")
set(ENV{UBSAN_OPTIONS} "print_stacktrace=1:halt_on_error=1")
execute_process(
    COMMAND ${BUILD_DIR}/formtext_fuzzer -max_total_time=${SECONDS} -timeout=10
            -rss_limit_mb=2048 -max_len=65536 -dict=${fuzz_dir}/formtext.dict
            -artifact_prefix=${BUILD_DIR}/ -print_final_stats=1
            ${work_dir} ${seeds}
    RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR "the fuzzer found a fault (exit ${result}); the input is in ${BUILD_DIR}")
endif()
