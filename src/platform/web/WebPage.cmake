# The page: build-web/web/ holds index.html, swish.js, swish.wasm and
# swish.data (the assets; the two music files are fetched after the start).
set(SWISH_WEB_OUT ${CMAKE_BINARY_DIR}/web)
set(SWISH_ASSETS ${CMAKE_SOURCE_DIR}/assets)
if(NOT EXISTS ${SWISH_ASSETS}/Sounds OR NOT EXISTS ${SWISH_ASSETS}/Sprites)
  message(FATAL_ERROR "assets/Sounds and assets/Sprites are made by the desktop build's art generator: run scripts/build-web (it makes them)")
endif()
set_target_properties(swish PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SWISH_WEB_OUT} SUFFIX ".js")
target_link_options(swish PRIVATE
  -sENVIRONMENT=web,node -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXIT_RUNTIME=0 -sMINIFY_HTML=0 --closure 0 -Oz -sMALLOC=emmalloc
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency','callMain']"
  "SHELL:--preload-file ${SWISH_ASSETS}@/assets"
  "SHELL:--exclude-file ${SWISH_ASSETS}/Sounds/music_*.wav"
  "SHELL:--exclude-file *.md"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/platform/web/page/pre.js")
set_property(TARGET swish APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/page/pre.js)
add_custom_command(TARGET swish POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/src/platform/web/page/index.html ${SWISH_WEB_OUT}/index.html
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SWISH_WEB_OUT}/music
  COMMAND ${CMAKE_COMMAND} -E copy ${SWISH_ASSETS}/Sounds/music_home.wav ${SWISH_ASSETS}/Sounds/music_game.wav ${SWISH_WEB_OUT}/music/
  VERBATIM)
