# The web player: WebAssembly with the WASI system interface; nothing of a host system applies.
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
