# The browser front end: WebGL2 through the shared GL renderers, the page's
# input, Web Audio, IndexedDB and fetch. The only code that knows emscripten.
# The GL renderers both front ends share (src/platform/gl), on WebGL2.
swish_layer(swish_gl DIRS platform/gl DEPS swish_engine PkgConfig::STB)
swish_layer(swish_webfront DIRS platform/web DEPS swish_gl swish_services)
