# The include check on a small tree of its own (cmake -DCHECK=<include_check>
# -DWORK=<folder> -P include_check_test.cmake): each kind of break of the plan
# is named with its file and line, what the plan allows passes, and build
# trees and hidden folders are left out. Then the same tree without its
# breaks passes.

file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/plan.txt "low low\nhigh high low\nhigh/inner high/inner\ntop top high low\n")
file(WRITE ${WORK}/low/a.h "#pragma once\n#include <vector>\n")
file(WRITE ${WORK}/high/b.cpp "#include \"high/b.h\"\n#include \"low/a.h\"\n  #  include <low/a.h>\n")
file(WRITE ${WORK}/high/b.h "// #include \"top/t.h\" is only a comment\n")
file(WRITE ${WORK}/top/t.cpp "#include \"high/b.h\"\n#include \"low/a.h\"\n")
file(WRITE ${WORK}/build-x/CMakeCache.txt "")
file(WRITE ${WORK}/build-x/low/x.cpp "#include \"top/t.h\"\n")
file(WRITE ${WORK}/.hidden/low/y.cpp "#include \"top/t.h\"\n")

function(run_check expected_status expected_output)
  execute_process(COMMAND ${CHECK} ${WORK}/plan.txt ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(NOT status EQUAL expected_status OR NOT output STREQUAL expected_output)
    message(FATAL_ERROR "include_check gave status ${status} and\n${output}\nwanted status ${expected_status} and\n"
                        "${expected_output}")
  endif()
endfunction()

run_check(0 "include_check: the 5 includes of 4 files follow the layer plan\n")

file(WRITE ${WORK}/low/c.cpp "#include \"low/a.h\"\n#include \"high/b.h\"\n")  # upward
file(WRITE ${WORK}/high/inner/d.cpp "#include \"high/b.h\"\n")                  # the outer folder is another
file(WRITE ${WORK}/high/e.cpp "#include <top/t.cpp>\n#include \"nowhere/f.h\"\n")  # angled into the tree; unknown
file(WRITE ${WORK}/stray/g.cpp "int g;\n")                                        # in no folder
run_check(1 "high/e.cpp:1: \"top/t.cpp\": high may not include top
high/e.cpp:2: \"nowhere/f.h\" names no folder of the layer plan
high/inner/d.cpp:1: \"high/b.h\": high/inner may not include high
low/c.cpp:2: \"high/b.h\": low may not include high
stray/g.cpp: belongs to no folder of the layer plan
include_check: 5 breaks of the layer plan (cmake/Layers.cmake) among 8 files
")

file(REMOVE ${WORK}/plan.txt)
run_check(2 "include_check: cannot read the layer plan '${WORK}/plan.txt'\n")
