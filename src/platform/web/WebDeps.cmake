# The libraries of the browser build, from scripts/build-web-deps' prefix,
# under the names the layers link on the desktop.
if(NOT SWISH_WEB_DEPS)
  message(FATAL_ERROR "SWISH_WEB_DEPS: the prefix printed by scripts/build-web-deps (scripts/build-web passes it)")
endif()
function(swish_web_lib target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(l ${ARGN})
    list(APPEND libs ${SWISH_WEB_DEPS}/lib/lib${l}.a)
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${SWISH_WEB_DEPS}/include
    INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()
swish_web_lib(PkgConfig::BULLET BulletDynamics BulletCollision LinearMath)
set_property(TARGET PkgConfig::BULLET APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${SWISH_WEB_DEPS}/include/bullet)
swish_web_lib(SQLite::SQLite3 sqlite3)
swish_web_lib(OpenSSL::Crypto crypto)
swish_web_lib(nlohmann_json::nlohmann_json)
swish_web_lib(PkgConfig::STB stb)
# No threads and no libcurl in a page: empty stand-ins keep the layers' links.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
add_library(CURL::libcurl INTERFACE IMPORTED GLOBAL)

# No exception catching: the browser owns the loop, and the way a page's
# main hands it over (emscripten's "unwind") must leave main's frame as it
# is. With catching on, unwinding would run the destructors of the engine
# the loop goes on using. The game throws only on broken files (its
# configuration, a damaged notification list): in a page that stops it
# with the error in the console. No debug info is shipped.
add_compile_options(-Os -Wno-deprecated-experimental-coroutine)
