# The coaster target as a web page: coaster.html (the game's own shell), coaster.js, coaster.wasm
# and coaster.data, the content folder with the synthesised sounds packed as /content.
set_target_properties(coaster PROPERTIES SUFFIX ".html")
set(COASTER_WEB_SHELL ${CMAKE_SOURCE_DIR}/app/coaster/web/shell.html)
target_link_options(coaster PRIVATE
  --shell-file ${COASTER_WEB_SHELL}
  --preload-file ${CMAKE_BINARY_DIR}/content@/content
  # The game's memory grows with levels and textures; 64 MiB is where it starts.
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sEXIT_RUNTIME=0
  # Debian's emcc 3.1.6 fails in its HTML minifier; the shell is small as it is.
  -sMINIFY_HTML=0
  # The browser tests call the game's QA hook (app/coaster/web/WebQaHook.h) through ccall.
  -sEXPORTED_RUNTIME_METHODS=[ccall])
set_property(TARGET coaster APPEND PROPERTY LINK_DEPENDS ${COASTER_WEB_SHELL})

# The page starts the game as with --network off: the shipped connectivity probe does not let
# another site's page read its answer, so in a browser every probe would fail and the offline
# panel would cover the game (docs/web.md).
set(COASTER_WEB_ARGUMENTS ${CMAKE_BINARY_DIR}/web-arguments.js)
file(WRITE ${COASTER_WEB_ARGUMENTS} "Module['arguments'] = ['--network', 'off'];\n")
target_link_options(coaster PRIVATE --pre-js ${COASTER_WEB_ARGUMENTS})
set_property(TARGET coaster APPEND PROPERTY LINK_DEPENDS ${COASTER_WEB_ARGUMENTS})
