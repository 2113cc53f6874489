# The browser front end: WebGL2 through the shared GL renderers, the page's
# input, Web Audio, IndexedDB and fetch. The only code that knows emscripten.
swish_layer(swish_webfront DIRS platform/web DEPS swish_services)
