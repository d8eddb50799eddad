# The net layer's HTTP backend, chosen by the platform: libcurl on the desktop (engine/net/desktop),
# the browser's fetch in the browser (engine/net/browser, linked with -sFETCH=1). The layer loop
# keeps each platform's folder to its own build.
if(EMSCRIPTEN)
  set(COASTER_HTTP_LIBRARIES)
else()
  # Only libcurl's headers: the library is opened on the first request (CurlLibrary).
  find_package(CURL REQUIRED)
  set(COASTER_HTTP_LIBRARIES ${CMAKE_DL_LIBS})
endif()
