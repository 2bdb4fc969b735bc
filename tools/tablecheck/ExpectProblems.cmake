# Runs the table checker on the real tables with one fixture set laid over them.
# FIXTURE/Resources/*.txt replace or add tables, FIXTURE/remove.txt names
# resources to take away, and FIXTURE/expected.txt holds one regular expression
# per line that some output line must match. The checker must also fail.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${ASSETS}/Resources" DESTINATION "${WORK}")
# file(COPY) skips a file whose copy has the same time stamp, which every file of a
# fresh checkout has: copy the fixture tables one by one, always.
file(GLOB overrides "${FIXTURE}/Resources/*.txt")
foreach(table IN LISTS overrides)
  get_filename_component(name "${table}" NAME)
  file(COPY_FILE "${table}" "${WORK}/Resources/${name}")
endforeach()
if(EXISTS "${FIXTURE}/remove.txt")
  file(STRINGS "${FIXTURE}/remove.txt" removed)
  foreach(name IN LISTS removed)
    file(REMOVE "${WORK}/Resources/${name}.txt")
  endforeach()
endif()

execute_process(COMMAND "${CHECKER}" "${WORK}" OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
message("${out}")
if(rc EQUAL 0)
  message(FATAL_ERROR "tablecheck passed on the broken set ${FIXTURE}")
endif()
file(STRINGS "${FIXTURE}/expected.txt" expectations)
foreach(pattern IN LISTS expectations)
  if(NOT out MATCHES "${pattern}")
    message(FATAL_ERROR "no problem line matches: ${pattern}")
  endif()
endforeach()
