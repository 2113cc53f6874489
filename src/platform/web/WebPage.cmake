# The page: build-web/web/ holds index.html, swish.js, swish.wasm and
# swish.data (the assets; the two music files are fetched after the start).
set(SWISH_WEB_OUT ${CMAKE_BINARY_DIR}/web)
set(SWISH_ASSETS ${CMAKE_SOURCE_DIR}/assets)
if(NOT EXISTS ${SWISH_ASSETS}/Sounds OR NOT EXISTS ${SWISH_ASSETS}/Sprites)
  message(FATAL_ERROR "assets/Sounds and assets/Sprites are made by the desktop build's art generator: run scripts/build-web (it makes them)")
endif()
# The package's tree: the assets as they are, but the music files are their
# WAV header alone (its length is all the game reads before playing); the
# sound itself is fetched from music/ when first played.
set(SWISH_STAGE ${CMAKE_BINARY_DIR}/package)
set(SWISH_FONTS /usr/share/fonts/truetype/dejavu)
file(GLOB_RECURSE SWISH_ASSET_FILES CONFIGURE_DEPENDS ${SWISH_ASSETS}/*)
add_custom_command(OUTPUT ${SWISH_STAGE}/stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${SWISH_STAGE}/assets
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${SWISH_ASSETS} ${SWISH_STAGE}/assets
  COMMAND sh -c "for f in ${SWISH_STAGE}/assets/Sounds/music_*.wav; do head -c 44 \"$f\" > \"$f.head\" && mv \"$f.head\" \"$f\"; done"
  COMMAND ${CMAKE_COMMAND} -E touch ${SWISH_STAGE}/stamp
  DEPENDS ${SWISH_ASSET_FILES} VERBATIM)
add_custom_target(swish_package DEPENDS ${SWISH_STAGE}/stamp)
add_dependencies(swish swish_package)
set_property(TARGET swish APPEND PROPERTY LINK_DEPENDS ${SWISH_STAGE}/stamp)
set_target_properties(swish PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SWISH_WEB_OUT} SUFFIX ".js")
target_link_options(swish PRIVATE
  -sENVIRONMENT=web,node -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFETCH=1 -sFETCH_SUPPORT_INDEXEDDB=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXIT_RUNTIME=0 -sMINIFY_HTML=0 --closure 0 -Oz -sMALLOC=emmalloc
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency','allocateUTF8','UTF8ToString']"
  "SHELL:--preload-file ${SWISH_STAGE}/assets@/assets"
  "SHELL:--exclude-file *.md"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/platform/web/page/pre.js")
set_property(TARGET swish APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/page/pre.js)
add_custom_command(TARGET swish POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/src/platform/web/page/index.html ${SWISH_WEB_OUT}/index.html
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SWISH_WEB_OUT}/music ${SWISH_WEB_OUT}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy ${SWISH_FONTS}/DejaVuSans.ttf ${SWISH_FONTS}/DejaVuSans-Bold.ttf ${SWISH_WEB_OUT}/fonts/
  COMMAND ${CMAKE_COMMAND} -E copy ${SWISH_ASSETS}/Sounds/music_home.wav ${SWISH_ASSETS}/Sounds/music_game.wav ${SWISH_WEB_OUT}/music/
  VERBATIM)
