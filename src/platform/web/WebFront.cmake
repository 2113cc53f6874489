# The browser front end: WebGL2 through the shared GL renderers, the page's
# input, Web Audio, IndexedDB and fetch. The only code that knows emscripten.
# The GL renderers both front ends share (src/platform/gl), on WebGL2.
swish_layer(swish_gl DIRS platform/gl DEPS swish_engine PkgConfig::STB)
swish_layer(swish_webfront DIRS platform/web DEPS swish_gl swish_services)
# EM_ASM's JavaScript names its arguments $0, $1, ...
target_compile_options(swish_webfront PRIVATE -Wno-dollar-in-identifier-extension -Wno-gnu-zero-variadic-macro-arguments)
