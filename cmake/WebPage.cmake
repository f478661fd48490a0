# The browser build of the game: spellframe.js/.wasm, the content pack as spellframe.data, and the
# page around them (web/), all at the top of the build folder, which is what gets served.
target_sources(spellframe PRIVATE ${PROJECT_SOURCE_DIR}/app/WebProbe.cpp)
target_link_libraries(spellframe PRIVATE engine_web)
set_target_properties(spellframe PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
target_link_options(spellframe PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1
  -sEXIT_RUNTIME=0
  # A self-built SDL2 needs these from the JS library (sound resumed on the first tap); read from
  # a file, as their '$' does not survive the build tool's and the shell's quoting.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-functions.json"
  "-sEXPORTED_RUNTIME_METHODS=['FS','ccall']"
  -lidbfs.js
  --pre-js "${PROJECT_SOURCE_DIR}/web/pre.js"
  --preload-file "${SPELLFRAME_CONTENT_DIR}@/content")
set_property(TARGET spellframe APPEND PROPERTY LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/pre.js")

# The page, its manifest, icons and service worker.
file(GLOB SPELLFRAME_PAGE_FILES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/web/site/*")
foreach(file ${SPELLFRAME_PAGE_FILES})
  get_filename_component(name ${file} NAME)
  configure_file(${file} "${CMAKE_BINARY_DIR}/${name}" COPYONLY)
endforeach()

add_custom_command(TARGET spellframe POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSITE=${CMAKE_BINARY_DIR} -DTEMPLATE=${PROJECT_SOURCE_DIR}/web/service-worker.js.in
    -P ${PROJECT_SOURCE_DIR}/cmake/WebServiceWorker.cmake
  VERBATIM)

# The benchmarks' yardstick: a blank SDL2 page built the same way (bench/web/blank.html).
add_executable(spellframe_blank ${PROJECT_SOURCE_DIR}/bench/web/blank.cpp)
target_link_libraries(spellframe_blank PRIVATE PkgConfig::SDL2)
set_target_properties(spellframe_blank PROPERTIES OUTPUT_NAME blank RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
target_link_options(spellframe_blank PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-functions.json")
configure_file(${PROJECT_SOURCE_DIR}/bench/web/blank.html "${CMAKE_BINARY_DIR}/blank.html" COPYONLY)
