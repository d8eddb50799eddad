# The net layer's HTTP backend, chosen at build time: libcurl on the desktop; "none" where no
# backend exists yet (the browser), in which every request fails with "No network" in a later
# frame, as offline.
if(EMSCRIPTEN)
  set(COASTER_HTTP_DEFAULT none)
else()
  set(COASTER_HTTP_DEFAULT curl)
endif()
set(COASTER_HTTP_BACKEND ${COASTER_HTTP_DEFAULT} CACHE STRING "HTTP backend of the net layer: curl or none")
set_property(CACHE COASTER_HTTP_BACKEND PROPERTY STRINGS curl none)
if(COASTER_HTTP_BACKEND STREQUAL "curl")
  find_package(CURL REQUIRED)
  set(COASTER_HTTP_LIBRARIES ${CMAKE_DL_LIBS})
elseif(COASTER_HTTP_BACKEND STREQUAL "none")
  set(COASTER_HTTP_LIBRARIES)
else()
  message(FATAL_ERROR "COASTER_HTTP_BACKEND is '${COASTER_HTTP_BACKEND}'; it must be curl or none")
endif()

# Keeps, of the net layer's sources in the named list, those of the chosen backend.
function(coaster_http_sources list_name)
  set(sources ${${list_name}})
  if(COASTER_HTTP_BACKEND STREQUAL "curl")
    list(FILTER sources EXCLUDE REGEX "/engine/net/offline/")
  else()
    list(FILTER sources EXCLUDE REGEX "/engine/net/(HttpClient|HttpTransfer)\\.cpp$")
  endif()
  set(${list_name} ${sources} PARENT_SCOPE)
endfunction()
