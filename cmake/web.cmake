# The browser build (the `web` preset, emscripten's toolchain): where the SDL2 family built
# for the browser lies, and the header-only JSON library without the host's other headers.
# Included by the top-level CMakeLists.txt before anything is built.

# The SDL2 family for the browser, built once into the user's cache by scripts/web-deps
# (run here when it is missing).
set(PLAYTOWN_WEB_DEPS "" CACHE PATH "The SDL2 family built for the browser (empty: scripts/web-deps)")
if(NOT PLAYTOWN_WEB_DEPS)
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/web-deps
                  OUTPUT_VARIABLE deps_out RESULT_VARIABLE deps_rc OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT deps_rc EQUAL 0)
    message(FATAL_ERROR "scripts/web-deps could not build the SDL2 family for the browser")
  endif()
  string(REGEX REPLACE ".*\n" "" deps_out "${deps_out}")
  set(PLAYTOWN_WEB_DEPS ${deps_out})
endif()
if(NOT EXISTS ${PLAYTOWN_WEB_DEPS}/.complete)
  message(FATAL_ERROR "${PLAYTOWN_WEB_DEPS} holds no finished build of the SDL2 family")
endif()
message(STATUS "SDL2 family for the browser: ${PLAYTOWN_WEB_DEPS}")

# nlohmann-json is header-only: its folder alone is put on the include path, never the
# host's /usr/include (whose C library headers would shadow emscripten's).
find_path(PLAYTOWN_JSON_HEADER nlohmann/json.hpp PATHS /usr/include /usr/local/include
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(json_dir ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${json_dir})
file(CREATE_LINK ${PLAYTOWN_JSON_HEADER}/nlohmann ${json_dir}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
                      INTERFACE_INCLUDE_DIRECTORIES ${json_dir})

# JSON errors are caught (a damaged preferences file, a bad scene). Emscripten's exceptions
# cost a call through JavaScript for every call that might throw, so only the files that
# catch are compiled with them; elsewhere a throw still passes through on its way to them.
file(GLOB_RECURSE web_all_srcs ${CMAKE_SOURCE_DIR}/src/*.cpp)
foreach(f ${web_all_srcs})
  file(STRINGS ${f} catches REGEX "catch \\(")
  if(catches)
    set_source_files_properties(${f} PROPERTIES COMPILE_OPTIONS -fexceptions)
  endif()
endforeach()
# Its compiler finds the coroutine traits under std::experimental (compat/coroutine) and
# says that a later version will not.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# clang takes a routine that starts its own next round (a coroutine calling itself to make
# a new one) for endless recursion.
add_compile_options(-Wno-infinite-recursion)
add_link_options(-fexceptions)

# C++20 headers that emscripten 3.1.6 lacks.
# (an option, not an include folder: the game's libraries set their own include folders)
add_compile_options("SHELL:-isystem ${CMAKE_SOURCE_DIR}/src/platform/web/compat")

# emcc's JavaScript optimiser needs Debian's node-acorn, which a Node.js from elsewhere
# (not Debian's own) does not look for.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env "NODE_PATH=/usr/share/nodejs:/usr/lib/nodejs")
