# The browser build links the static WebAssembly libraries scripts/web/build-deps.sh made from
# Debian's sources, under the same target names the desktop build finds through pkg-config and
# CMake packages, so the rest of the build does not tell the two apart.
set(COASTER_WEB_DEPS "$ENV{HOME}/.cache/coaster-queue/web-deps" CACHE PATH
  "Folder of the browser build's libraries (scripts/web/build-deps.sh)")
set(COASTER_WEB_PREFIX ${COASTER_WEB_DEPS}/prefix)
if(NOT EXISTS ${COASTER_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "No browser libraries in ${COASTER_WEB_PREFIX}: run scripts/web/build-deps.sh first")
endif()

# The game catches exceptions (bad content, a failing hook); WebAssembly's own exception handling
# is far smaller and faster than Emscripten's JavaScript emulation of it.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# The routines' coroutines hand over to each other with tail calls (symmetric transfer).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/web-include)

# One imported target: its headers under the prefix and its static libraries, in link order.
function(coaster_web_library target)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBRARIES;LINK_OPTIONS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(includes ${COASTER_WEB_PREFIX}/include)
  foreach(folder ${ARG_INCLUDES})
    list(APPEND includes ${COASTER_WEB_PREFIX}/include/${folder})
  endforeach()
  set(libraries)
  foreach(name ${ARG_LIBRARIES})
    set(file ${COASTER_WEB_PREFIX}/lib/lib${name}.a)
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "${file} is missing: run scripts/web/build-deps.sh again")
    endif()
    list(APPEND libraries ${file})
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_LINK_LIBRARIES "${libraries}"
    INTERFACE_LINK_OPTIONS "${ARG_LINK_OPTIONS}")
endfunction()

# SDL's audio and event code calls these helpers of Emscripten's JavaScript library, which are
# linked in only when asked for (Emscripten's own SDL port asks the same way). Their names start
# with '$', which survives the build tools' quoting only inside a response file.
set(COASTER_SDL_JS_HELPERS ${CMAKE_BINARY_DIR}/sdl-js-helpers.rsp)
file(WRITE ${COASTER_SDL_JS_HELPERS}
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']\n")
coaster_web_library(PkgConfig::SDL2 INCLUDES SDL2 LIBRARIES SDL2
  LINK_OPTIONS @${COASTER_SDL_JS_HELPERS})
coaster_web_library(PkgConfig::SDL2_TTF INCLUDES SDL2 LIBRARIES SDL2_ttf freetype)
coaster_web_library(PkgConfig::SDL2_MIXER INCLUDES SDL2 LIBRARIES SDL2_mixer vorbisfile vorbis ogg)
# OpenGL ES 3 is WebGL 2; Emscripten brings the headers and the bindings.
coaster_web_library(PkgConfig::GLESV2
  LINK_OPTIONS -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
coaster_web_library(OpenSSL::Crypto LIBRARIES crypto)
coaster_web_library(SQLite::SQLite3 LIBRARIES sqlite3)
# Header-only libraries, copied from Debian's -dev packages into the prefix.
coaster_web_library(glm::glm)
coaster_web_library(nlohmann_json::nlohmann_json)
coaster_web_library(CLI11::CLI11)

# The sounds are made by the desktop build of coaster-soundgen (a host tool, never WebAssembly).
set(COASTER_HOST_SOUNDGEN "" CACHE FILEPATH "coaster-soundgen built for this machine")
if(NOT EXISTS "${COASTER_HOST_SOUNDGEN}")
  message(FATAL_ERROR "COASTER_HOST_SOUNDGEN must name a coaster-soundgen built for this machine")
endif()
