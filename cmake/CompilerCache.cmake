# Repeated builds on one machine reuse each other's objects through ccache
# when it is installed (scripts/setup.sh installs it): a developer's build,
# the sanitizer build of the same tree, and CI's fresh clone in another
# folder. For the last, the objects must not depend on where the tree is:
# the compiler writes paths relative to the source folder into them
# (-ffile-prefix-map, for debug information and __FILE__), and ccache
# rewrites the command line's paths relative to it too (CCACHE_BASEDIR).
# -DLANECUTTER_CCACHE=OFF builds without it.
option(LANECUTTER_CCACHE "Compile through ccache when it is installed" ON)
find_program(LANECUTTER_CCACHE_PROGRAM ccache)
if(LANECUTTER_CCACHE AND LANECUTTER_CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} ${LANECUTTER_CCACHE_PROGRAM})
endif()
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=)
