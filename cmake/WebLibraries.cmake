# The libraries of the browser build, from the prefix scripts/web.sh builds with Emscripten.
# The targets carry the names the desktop build gets from pkg-config, so nothing below changes.
# Archives are linked by their full paths: emcc reads -lSDL2_mixer as a port to download.
set(SPELLFRAME_WEB_PREFIX "" CACHE PATH "Where scripts/web.sh installed the web libraries")
if(NOT SPELLFRAME_WEB_PREFIX OR NOT EXISTS "${SPELLFRAME_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "The web build links the libraries scripts/web.sh builds: run scripts/web.sh")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${SPELLFRAME_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${SPELLFRAME_WEB_PREFIX}")

function(spellframe_web_library target archive)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION "${SPELLFRAME_WEB_PREFIX}/lib/${archive}"
    INTERFACE_INCLUDE_DIRECTORIES "${SPELLFRAME_WEB_PREFIX}/include;${SPELLFRAME_WEB_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

spellframe_web_library(PkgConfig::SDL2 libSDL2.a)
spellframe_web_library(spellframe_web_freetype libfreetype.a)
spellframe_web_library(PkgConfig::SDL2_TTF libSDL2_ttf.a PkgConfig::SDL2 spellframe_web_freetype)
spellframe_web_library(PkgConfig::SDL2_IMAGE libSDL2_image.a PkgConfig::SDL2)
spellframe_web_library(PkgConfig::SDL2_MIXER libSDL2_mixer.a PkgConfig::SDL2)
spellframe_web_library(PkgConfig::SQLITE3 libsqlite3.a)
spellframe_web_library(PkgConfig::UTF8PROC libutf8proc.a)
find_package(pugixml REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(spdlog REQUIRED)

# No threads in the browser build (no SharedArrayBuffer, and a busy main thread on a still
# screen); the tests and benchmarks build on the desktop only.
if(NOT TARGET Threads::Threads)
  add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
endif()
foreach(name gtest gtest_main gmock gmock_main)
  add_library(GTest::${name} INTERFACE IMPORTED GLOBAL)
endforeach()
set(SPELLFRAME_BENCH OFF CACHE BOOL "" FORCE)

# libc++ 13 of Emscripten 3.1.6 has coroutines only under std::experimental: the <coroutine>
# in engine/platform/web/compat fills in.
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/engine/platform/web/compat")

# The game catches what bad input throws (a damaged save, a bad script): keep C++ exceptions.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
