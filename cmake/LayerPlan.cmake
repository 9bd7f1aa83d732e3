# How the layer plan of cmake/Layers.cmake is recorded, written out for the
# include check and made into libraries.

set_property(GLOBAL PROPERTY LANECUTTER_PLAN_FOLDERS "")

# The folders a room's files may include: itself and, through the rooms it
# uses, everything below.
function(lanecutter_plan_reach out)
  set(reach)
  foreach(used ${ARGN})
    get_property(known GLOBAL PROPERTY LANECUTTER_ROOM_REACH_${used} SET)
    if(NOT known)
      message(FATAL_ERROR "Layer plan: '${used}' is used before it is declared as a room")
    endif()
    get_property(used_reach GLOBAL PROPERTY LANECUTTER_ROOM_REACH_${used})
    list(APPEND reach ${used_reach})
  endforeach()
  list(REMOVE_DUPLICATES reach)
  set(${out} ${reach} PARENT_SCOPE)
endfunction()

function(lanecutter_plan_folder folder reach)
  get_property(folders GLOBAL PROPERTY LANECUTTER_PLAN_FOLDERS)
  if(folder IN_LIST folders)
    message(FATAL_ERROR "Layer plan: '${folder}' is declared twice")
  endif()
  set_property(GLOBAL APPEND PROPERTY LANECUTTER_PLAN_FOLDERS ${folder})
  set_property(GLOBAL PROPERTY LANECUTTER_PLAN_ALLOWS_${folder} ${reach})
endfunction()

# lanecutter_room(<folder> [USES <room>...])
function(lanecutter_room folder)
  cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
  lanecutter_plan_reach(reach ${ARG_USES})
  list(PREPEND reach ${folder})
  set_property(GLOBAL PROPERTY LANECUTTER_ROOM_USES_${folder} ${ARG_USES})
  set_property(GLOBAL PROPERTY LANECUTTER_ROOM_REACH_${folder} ${reach})
  lanecutter_plan_folder(${folder} "${reach}")
endfunction()

# lanecutter_above(<folder> USES <room>...): tests, benchmarks, fuzz targets.
function(lanecutter_above folder)
  cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
  lanecutter_plan_reach(reach ${ARG_USES})
  list(PREPEND reach ${folder} tests/support)
  list(REMOVE_DUPLICATES reach)
  lanecutter_plan_folder(${folder} "${reach}")
endfunction()

# Writes the plan for the include check: a line per folder, the folder first.
function(lanecutter_write_plan file)
  set(plan_text "")
  get_property(plan_folders GLOBAL PROPERTY LANECUTTER_PLAN_FOLDERS)
  foreach(folder ${plan_folders})
    get_property(allows GLOBAL PROPERTY LANECUTTER_PLAN_ALLOWS_${folder})
    list(JOIN allows " " allows_text)
    string(APPEND plan_text "${folder} ${allows_text}\n")
  endforeach()
  file(WRITE ${file} "${plan_text}")
endfunction()

# lanecutter_room_library(<room> [LIBS <outside library>...] [EXCLUDE <file>...])
# The room's library, lanecutter_<room> ('/' as '_'): every .cpp under the
# folder but those of the folders declared inside it and of the other
# platform. It links the libraries of the rooms it uses.
function(lanecutter_room_library room)
  cmake_parse_arguments(ARG "" "" "LIBS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${room}/*.cpp)
  get_property(plan_folders GLOBAL PROPERTY LANECUTTER_PLAN_FOLDERS)
  foreach(inner ${plan_folders})
    if(inner MATCHES "^${room}/")
      list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${inner}/")
    endif()
  endforeach()
  list(TRANSFORM ARG_EXCLUDE PREPEND ${CMAKE_SOURCE_DIR}/)
  list(REMOVE_ITEM sources ${LANECUTTER_OTHER_PLATFORM} ${ARG_EXCLUDE})
  if(NOT sources)
    message(FATAL_ERROR "Layer plan: the room '${room}' has no sources for a library")
  endif()
  string(REPLACE "/" "_" target lanecutter_${room})
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  get_property(uses GLOBAL PROPERTY LANECUTTER_ROOM_USES_${room})
  list(TRANSFORM uses REPLACE "/" "_")
  list(TRANSFORM uses PREPEND lanecutter_)
  target_link_libraries(${target} PUBLIC ${uses} ${ARG_LIBS})
  # A static library needs nothing of the libraries it links to be built, so
  # its sources compile without waiting for them.
  set_target_properties(${target} PROPERTIES OPTIMIZE_DEPENDENCIES ON)
endfunction()
