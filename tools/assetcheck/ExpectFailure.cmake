# cmake -DCHECKER=<exe> -DASSETS=<dir> -DEXPECT=<regex> -P ExpectFailure.cmake
# Passes when the checker fails on the folder and its output names the expected file.
execute_process(COMMAND "${CHECKER}" --assets "${ASSETS}" RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(result EQUAL 0)
  message(FATAL_ERROR "assetcheck passed on ${ASSETS}; it should have failed")
endif()
if(NOT out MATCHES "${EXPECT}")
  message(FATAL_ERROR "assetcheck output does not match: ${EXPECT}")
endif()
