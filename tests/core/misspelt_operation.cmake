# An operation's name is checked as the program builds: the probe builds
# with the name its table has and fails, on the name, with a misspelt one.
string(REPLACE "|" ";" includes "${INCLUDES}")
set(flags -std=c++20 -fPIC -fsyntax-only)
foreach(dir IN LISTS includes)
  list(APPEND flags "-I${dir}")
endforeach()
execute_process(COMMAND ${CXX} ${flags} "-DTAV_NAME=\"Incluir_Resdu\"" ${SOURCE}
  RESULT_VARIABLE good_rc ERROR_VARIABLE good_err)
if(NOT good_rc EQUAL 0)
  message(FATAL_ERROR "the name the table has does not build:\n${good_err}")
endif()
execute_process(COMMAND ${CXX} ${flags} "-DTAV_NAME=\"Incluir_Residuo\"" ${SOURCE}
  RESULT_VARIABLE bad_rc ERROR_VARIABLE bad_err)
if(bad_rc EQUAL 0)
  message(FATAL_ERROR "a misspelt name builds")
endif()
if(NOT bad_err MATCHES "no operation has this name")
  message(FATAL_ERROR "a misspelt name fails for another reason:\n${bad_err}")
endif()
message(STATUS "1 passed, 0 failed")
