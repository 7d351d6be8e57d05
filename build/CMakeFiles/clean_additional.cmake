# Additional clean files
cmake_minimum_required(VERSION 3.16)

if("${CONFIG}" STREQUAL "" OR "${CONFIG}" STREQUAL "Debug")
  file(REMOVE_RECURSE
  "CMakeFiles/xkt_core_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/xkt_core_autogen.dir/ParseCache.txt"
  "CMakeFiles/xkt_gui_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/xkt_gui_autogen.dir/ParseCache.txt"
  "src/app/CMakeFiles/xkt610_autogen.dir/AutogenUsed.txt"
  "src/app/CMakeFiles/xkt610_autogen.dir/ParseCache.txt"
  "src/app/xkt610_autogen"
  "xkt_core_autogen"
  "xkt_gui_autogen"
  )
endif()
