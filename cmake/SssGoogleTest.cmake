# GoogleTest from the sources Debian ships, built the same way for every build. Its own sources
# do not compile cleanly at -Wall -Wextra with every compiler; their warnings are silenced for its
# targets only, never for ours.
function(sss_add_googletest)
  if(TARGET gtest)
    return()
  endif()
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(target gtest gtest_main gmock gmock_main)
    if(TARGET ${target})
      target_compile_options(${target} PRIVATE -w)
    endif()
  endforeach()
endfunction()
