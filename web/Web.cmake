# The Emscripten build (scripts/web.sh): the libraries come from a prefix built
# once from Debian's source packages, found through pkg-config and CMake files
# written there, so the modules' own CMake files are the same for both builds.
set(YOLKA_WEB_PREFIX "$ENV{HOME}/.cache/yolka-web" CACHE PATH "Prefix with the libraries built for the web")
if(NOT EXISTS "${YOLKA_WEB_PREFIX}/lib/pkgconfig/bullet.pc")
  message(FATAL_ERROR "No web libraries in ${YOLKA_WEB_PREFIX}: run scripts/web.sh, which builds them")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${YOLKA_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${YOLKA_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${YOLKA_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
set(PKG_CONFIG_USE_CMAKE_PREFIX_PATH OFF)

# No tests or benchmarks in wasm: the node and browser checks drive the game itself.
set(YOLKA_TESTS OFF CACHE BOOL "" FORCE)
set(YOLKA_BENCH OFF CACHE BOOL "" FORCE)

# libc++ 13 gaps, filled by the headers in web/compat (first on the include path).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
add_compile_definitions(YOLKA_WEB=1)

# Libraries that are not found through pkg-config.
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm INTERFACE "${YOLKA_WEB_PREFIX}/include")
set(glm_FOUND TRUE)
add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION "${YOLKA_WEB_PREFIX}/lib/libsqlite3.a"
                                                 INTERFACE_INCLUDE_DIRECTORIES "${YOLKA_WEB_PREFIX}/include")
set(SQLite3_FOUND TRUE)
# Emscripten's own OpenAL (libal in its cache).
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
target_link_options(OpenAL::OpenAL INTERFACE -lopenal)
set(OpenAL_FOUND TRUE)
if(EXISTS "${YOLKA_WEB_PREFIX}/lib/cmake/SDL2/SDL2Config.cmake")
  set(SDL2_DIR "${YOLKA_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "" FORCE)
endif()
# wasm-ld takes --whole-archive; CMake 3.25 knows the feature for Linux only.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
