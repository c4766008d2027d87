# Third-party code comes from Debian's packages, never from this repository:
# zlib from libz-mingw-w64-dev, minizip from the sources of Debian's zlib package
# (fetched once per machine by scripts/setup-debian.sh into a cache outside the checkout,
# which every clone shares), GoogleTest from googletest.
# The setup program is one self-contained file: zlib is linked in, never as zlib1.dll.
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)

# The folder scripts/setup-debian.sh fetches them into.
if(NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(zlib_sources_default $ENV{XDG_CACHE_HOME}/tarvelo-setup/zlib)
else()
  set(zlib_sources_default $ENV{HOME}/.cache/tarvelo-setup/zlib)
endif()
set(ZLIB_SOURCE_DIR ${zlib_sources_default} CACHE PATH
    "Sources of Debian's zlib package; minizip is built from their contrib/minizip")
set(MINIZIP_DIR ${ZLIB_SOURCE_DIR}/contrib/minizip)
if(NOT EXISTS ${MINIZIP_DIR}/unzip.c)
  message(FATAL_ERROR "minizip sources missing in ${ZLIB_SOURCE_DIR}: run scripts/setup-debian.sh "
                      "or point ZLIB_SOURCE_DIR at a zlib source tree")
endif()
add_library(minizip STATIC ${MINIZIP_DIR}/unzip.c ${MINIZIP_DIR}/ioapi.c ${MINIZIP_DIR}/iowin32.c)
target_include_directories(minizip SYSTEM PUBLIC ${MINIZIP_DIR})
target_compile_definitions(minizip PRIVATE NOCRYPT NOUNCRYPT)
target_compile_options(minizip PRIVATE -w)
target_link_libraries(minizip PUBLIC ZLIB::ZLIB)

set(GTEST_SRC /usr/src/googletest CACHE PATH "GoogleTest sources (Debian's googletest package)")
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${GTEST_SRC} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
include(GoogleTest)
