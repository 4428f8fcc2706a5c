# The gallery's arguments: "--help" prints the usage and writes nothing; an
# argument that starts with '-' is refused and makes no folder.  Run as
#   cmake -DGALLERY=<orv_gallery> -DWORK=<empty folder> -P check_arguments.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

execute_process(COMMAND "${GALLERY}" --help WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "Usage: ")
  message(FATAL_ERROR "--help: status ${status}, output: ${out}${err}")
endif()

foreach(option -x --colour)
  execute_process(COMMAND "${GALLERY}" ${option} WORKING_DIRECTORY "${WORK}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(status EQUAL 0 OR NOT err MATCHES "may not start with '-'")
    message(FATAL_ERROR "${option}: status ${status}, output: ${out}${err}")
  endif()
endforeach()

file(GLOB made "${WORK}/*")
if(made)
  message(FATAL_ERROR "the refused arguments left: ${made}")
endif()
