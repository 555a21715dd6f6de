# Joins the online page's template from its parts:
#   cmake -DOUTPUT=path/online.zrb -P join.cmake
# seite.html is the page's markup; each of its lines that is exactly @FILE@ stands for
# the file FILE of this folder (style, script parts), put in its place byte for byte.
# Every .css and .js file here must stand in seite.html exactly once, so that no part
# is forgotten. The output is written whole or not at all.
if(NOT OUTPUT)
  message(FATAL_ERROR "join.cmake: OUTPUT is missing")
endif()
set(dir ${CMAKE_CURRENT_LIST_DIR})

file(READ ${dir}/seite.html page)
file(STRINGS ${dir}/seite.html markers REGEX "^@[^@]+@$")
file(GLOB parts RELATIVE ${dir} ${dir}/*.css ${dir}/*.js)

foreach(marker IN LISTS markers)
  string(REGEX REPLACE "^@(.*)@$" "\\1" name "${marker}")
  list(FIND parts "${name}" known)
  if(known LESS 0)
    message(FATAL_ERROR "seite.html names ${name}, which is not a .css or .js file in ${dir}")
  endif()
  list(REMOVE_ITEM parts "${name}")
  set(line "\n${marker}\n")
  string(FIND "${page}" "${line}" first)
  string(FIND "${page}" "${line}" last REVERSE)
  if(first LESS 0 OR NOT first EQUAL last)
    message(FATAL_ERROR "${marker} must stand in seite.html once, on a line of its own")
  endif()
  file(READ ${dir}/${name} text)
  if(NOT text MATCHES "\n$")
    message(FATAL_ERROR "${name} must end with a line end")
  endif()
  string(REPLACE "${line}" "\n${text}" page "${page}")
endforeach()
if(parts)
  list(JOIN parts ", " unused)
  message(FATAL_ERROR "Not in seite.html: ${unused}")
endif()

file(WRITE ${OUTPUT}.tmp "${page}")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
