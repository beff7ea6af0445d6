# Debian's hardening flags, as dpkg-buildflags gives them on Debian 12 with
# hardening=+all, for the program, its tests and the package alike: the stack
# protector, format checks, the fortified libc calls (which need
# optimisation: the tests, built without, undefine them), full RELRO with
# every symbol bound at start, and a position-independent executable.
# The sanitized build goes without: its sanitizers check the same faults and
# do not mix with fortified calls.
if(NOT TAV_SANITIZE)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  add_link_options(LINKER:-z,relro LINKER:-z,now)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
endif()
