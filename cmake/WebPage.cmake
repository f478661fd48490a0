# The browser build of the game: spellframe.js/.wasm, the content the first screens need as
# spellframe.data, the pictures and sounds as packs fetched once the game has started
# (web/pack-content.mjs), and the page around them (web/), all at the top of the build folder,
# which is what gets served.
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
  --preload-file "${SPELLFRAME_CONTENT_DIR}@/content"
  # (SHELL: keeps the repeated flag, which the list of options would fold into one)
  "SHELL:--exclude-file ${SPELLFRAME_CONTENT_DIR}/Pictures"
  "SHELL:--exclude-file ${SPELLFRAME_CONTENT_DIR}/Sounds"
  "SHELL:--exclude-file ${SPELLFRAME_CONTENT_DIR}/Music")
set_property(TARGET spellframe APPEND PROPERTY LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/pre.js")

find_program(SPELLFRAME_NODE node REQUIRED)
file(GLOB_RECURSE SPELLFRAME_PACKED_CONTENT CONFIGURE_DEPENDS
  "${SPELLFRAME_CONTENT_DIR}/Pictures/*" "${SPELLFRAME_CONTENT_DIR}/Sounds/*" "${SPELLFRAME_CONTENT_DIR}/Music/*"
  "${SPELLFRAME_CONTENT_DIR}/Levels/*")
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/content-packs.json"
  COMMAND ${SPELLFRAME_NODE} ${PROJECT_SOURCE_DIR}/web/pack-content.mjs ${SPELLFRAME_CONTENT_DIR} ${CMAKE_BINARY_DIR}
  DEPENDS ${PROJECT_SOURCE_DIR}/web/pack-content.mjs ${SPELLFRAME_PACKED_CONTENT}
  COMMENT "Packing the pictures and sounds fetched after the start"
  VERBATIM)
add_custom_target(spellframe_content_packs DEPENDS "${CMAKE_BINARY_DIR}/content-packs.json")
add_dependencies(spellframe spellframe_content_packs)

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
