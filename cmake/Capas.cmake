# The two layers, kept apart by the build: logic libraries link QtCore, QtGui and QtSql only,
# never QtWidgets or QtPrintSupport, not even through another library.

# tvr_logic_library(<name> <sources>...): a static logic library, checked at the end of the
# configure (tvr_check_layers).
function(tvr_logic_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  set_property(GLOBAL APPEND PROPERTY TVR_LOGIC_TARGETS ${name})
endfunction()

# Marks a target as logic, to be checked with the others (libraries made otherwise, test
# executables that must run without widgets).
function(tvr_check_no_widgets name)
  set_property(GLOBAL APPEND PROPERTY TVR_LOGIC_TARGETS ${name})
endfunction()

# Every library 'target' links, directly or through others, PRIVATE links of static libraries
# included (they reach the final link all the same); the result in 'out'.
function(tvr_link_closure target out)
  set(pending ${target})
  set(seen "")
  while(pending)
    list(POP_FRONT pending t)
    if(t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    if(NOT TARGET ${t})
      continue()
    endif()
    get_target_property(imported ${t} IMPORTED)
    set(direct "")
    if(NOT imported)
      get_target_property(direct ${t} LINK_LIBRARIES)
    endif()
    get_target_property(interface ${t} INTERFACE_LINK_LIBRARIES)
    foreach(l IN LISTS direct interface)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
      # Directory markers CMake adds, other generator expressions and empty properties.
      if(l MATCHES "^::@|^\\$<|-NOTFOUND$" OR l STREQUAL "")
        continue()
      endif()
      list(APPEND pending ${l})
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# True in 'out' when 'target' reaches QtWidgets or QtPrintSupport through its links.
function(tvr_reaches_widgets target out)
  tvr_link_closure(${target} closure)
  set(found FALSE)
  foreach(l IN LISTS closure)
    if(l MATCHES "^Qt6?::(Widgets|PrintSupport)$")
      set(found TRUE)
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Run once every target exists: fails the configure when a logic target reaches a widget library,
# naming the library through which it does.
function(tvr_check_layers)
  get_property(logic GLOBAL PROPERTY TVR_LOGIC_TARGETS)
  list(REMOVE_DUPLICATES logic)
  foreach(name IN LISTS logic)
    tvr_link_closure(${name} closure)
    foreach(l IN LISTS closure)
      if(l MATCHES "^Qt6?::(Widgets|PrintSupport)$")
        set(path "")
        foreach(m IN LISTS closure)
          if(TARGET ${m} AND NOT m STREQUAL name)
            tvr_reaches_widgets(${m} via)
            if(via AND NOT m MATCHES "^Qt6?::")
              list(APPEND path ${m})
            endif()
          endif()
        endforeach()
        message(FATAL_ERROR "${name} is logic and must not reach ${l} (through: ${path})")
      endif()
    endforeach()
  endforeach()
endfunction()

# Every folder of 'root' that holds a CMakeLists.txt must be in 'listed': a new subsystem or test
# folder is then added on purpose, never skipped or picked up by accident.
function(tvr_check_listed_folders root listed)
  file(GLOB entries RELATIVE ${root} ${root}/*)
  foreach(e IN LISTS entries)
    if(EXISTS ${root}/${e}/CMakeLists.txt AND NOT e IN_LIST listed)
      message(FATAL_ERROR "${root}/${e} has a CMakeLists.txt but is not listed in ${root}/CMakeLists.txt")
    endif()
  endforeach()
endfunction()
