# Runs every test of PROGRAM together, the failing ones too, and checks what the run prints, reports and returns.

foreach(format json xml)
    execute_process(COMMAND "${PROGRAM}" --gtest_also_run_disabled_tests "--gtest_output=${format}:${REPORT}.${format}"
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 1)
        message(FATAL_ERROR "The run ended with status ${status}, not 1:\n${output}")
    endif()
    foreach(expected
            "[       OK ] Apart.TheNextFindsNoneOfIt" "[  SKIPPED ] Apart.ATestMaySkipItself"
            "a failure of its own\n[  FAILED  ] Apart.DISABLED_AFailure ("
            "The test's process was ended by signal 6 (Aborted).\n[  FAILED  ] Apart.DISABLED_ACrash ("
            "[  PASSED  ] 2 tests.\n[  SKIPPED ] 1 test, listed below:\n[  SKIPPED ] Apart.ATestMaySkipItself\n[  FAILED  ] 2 tests, listed below:\n[  FAILED  ] Apart.DISABLED_AFailure\n[  FAILED  ] Apart.DISABLED_ACrash\n\n 2 FAILED TESTS")
        string(FIND "${output}" "${expected}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "The run did not print \"${expected}\":\n${output}")
        endif()
    endforeach()
endforeach()

file(READ "${REPORT}.json" report)
string(JSON tests GET "${report}" tests)
string(JSON failures GET "${report}" failures)
string(JSON crash GET "${report}" testsuites 0 testsuite 4 failures 0 failure)
if(NOT tests EQUAL 5 OR NOT failures EQUAL 2 OR NOT crash MATCHES "signal 6")
    message(FATAL_ERROR "The JSON report holds ${tests} tests and ${failures} failures:\n${report}")
endif()
file(READ "${REPORT}.xml" report)
if(NOT report MATCHES "<testsuites tests=\"5\" failures=\"2\"" OR NOT report MATCHES "<skipped/>")
    message(FATAL_ERROR "The XML report is wrong:\n${report}")
endif()
