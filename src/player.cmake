# The player: the Windows program ssplayer.scr, statically linked, with its resources.
enable_language(RC)

option(SSS_TRACE "Send the close sequence's trace labels to the debugger" OFF)

target_compile_definitions(sss_platform PUBLIC UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0601)
target_link_libraries(sss_platform PUBLIC user32 gdi32 comctl32 comdlg32 advapi32 shell32 winmm)
target_link_libraries(sss_app PUBLIC sss_trans)
if(SSS_TRACE)
  target_compile_definitions(sss_app PRIVATE SSS_TRACE=1)
endif()

add_executable(ssplayer WIN32
  ${CMAKE_CURRENT_SOURCE_DIR}/app/entry/program_entry_win.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/app/resources/ssplayer.rc)
target_link_libraries(ssplayer PRIVATE sss_app)
target_compile_options(ssplayer PRIVATE -municode)
target_link_options(ssplayer PRIVATE -municode)
set_target_properties(ssplayer PROPERTIES
  SUFFIX ".scr"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/app/resources/ssplayer.rc APPEND PROPERTY OBJECT_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/app/resources/ssplayer.manifest
  ${CMAKE_CURRENT_SOURCE_DIR}/app/resources/ssplayer.ico)
