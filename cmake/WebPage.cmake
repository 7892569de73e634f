# The browser build's output: rollway.js, rollway.wasm and rollway.data (the fonts the UI
# loads from their desktop paths), linked into dist/ beside the hand-written page.
set(ROLLWAY_WEB_DIST ${CMAKE_BINARY_DIR}/dist)
set(ui_fonts /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
             /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(preload "")
foreach(f IN LISTS ui_fonts)
  list(APPEND preload "SHELL:--preload-file ${f}@${f}")
endforeach()
set_target_properties(rollway PROPERTIES OUTPUT_NAME rollway SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${ROLLWAY_WEB_DIST})
target_link_options(rollway PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB -sMODULARIZE=1 -sEXPORT_NAME=createRollway
  -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
  "SHELL:-sEXPORTED_RUNTIME_METHODS=[callMain,FS,IDBFS,UTF8ToString,stringToUTF8,lengthBytesUTF8,ENV,addRunDependency,removeRunDependency]"
  "SHELL:-sEXPORTED_FUNCTIONS=[_main,_malloc,_free,_rollway_dump_scene,_rollway_stats,_rollway_back_key,_rollway_file_picked,_rollway_persist_failed]"
  ${preload})
set(page_files index.html rollway-page.js rollway-page.css)
foreach(f IN LISTS page_files)
  configure_file(${CMAKE_SOURCE_DIR}/web/${f} ${ROLLWAY_WEB_DIST}/${f} COPYONLY)
endforeach()
