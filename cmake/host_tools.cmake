# Build-time programs (tools/) built for this machine, not for the target: a project of
# their own with the host compilers, so that nothing of the cross toolchain reaches them.
include(ExternalProject)

set(HOST_TOOLS_DIR ${CMAKE_BINARY_DIR}/host-tools)
set(HOST_ZIP_PACK ${HOST_TOOLS_DIR}/zip_pack)
set(HOST_ICON_BUILD ${HOST_TOOLS_DIR}/icon_build)

find_program(HOST_CXX NAMES g++ c++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
ExternalProject_Add(host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools
  BINARY_DIR ${HOST_TOOLS_DIR}
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${HOST_CXX} -DCMAKE_BUILD_TYPE=Release
  INSTALL_COMMAND ""
  # The sub-build is a no-op when nothing changed; this way an edit of a tool is picked up.
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${HOST_ZIP_PACK} ${HOST_ICON_BUILD})
