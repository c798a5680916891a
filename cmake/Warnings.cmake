# One target carries the warnings that every program and library of the project is built
# with. QUILLON_WARNINGS_AS_ERRORS turns them into errors (CI builds that way).
option(QUILLON_WARNINGS_AS_ERRORS "Stop the build at any warning" OFF)
add_library(quillon_warnings INTERFACE)
target_compile_options(quillon_warnings INTERFACE -Wall -Wextra $<$<BOOL:${QUILLON_WARNINGS_AS_ERRORS}>:-Werror>)
# Qt's lower-case keywords (signals, slots, emit) are macros that break ordinary code.
target_compile_definitions(quillon_warnings INTERFACE QT_NO_KEYWORDS)
