# The course check's worker module, rollway-check.js and rollway-check.wasm in dist/: the
# editor's check on a cross-origin isolated page runs there (game/editor/CheckWorker). It
# links the game's and the engine's libraries as the page does, so it costs one more link,
# not a second build; its own engine pieces (a headless install_services, the message
# glue) keep the window, GL, the canvases' drawing and the sound out of it. The page loads
# it only when a check starts.
file(GLOB worker_sources CONFIGURE_DEPENDS ${ROLLWAY_WEB_WORKER_SOURCES_DIR}/*.cpp)
set(worker_glue ${ROLLWAY_WEB_WORKER_SOURCES_DIR}/worker-glue.js)
add_executable(rollway_check_worker ${CMAKE_SOURCE_DIR}/src/check_worker.cpp ${worker_sources})
target_compile_options(rollway_check_worker PRIVATE ${ROLLWAY_WARNINGS})
target_link_libraries(rollway_check_worker PRIVATE rollway_game)
set_target_properties(rollway_check_worker PROPERTIES OUTPUT_NAME rollway-check SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${ROLLWAY_WEB_DIST} LINK_DEPENDS ${worker_glue})
target_link_options(rollway_check_worker PRIVATE
  -sENVIRONMENT=worker -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=32MB -sEXIT_RUNTIME=0
  "SHELL:-sEXPORTED_FUNCTIONS=[_main,_malloc,_free,_rollway_worker_call,_rollway_worker_failure]"
  "SHELL:--post-js ${worker_glue}")
# The page is not whole without it.
add_dependencies(rollway rollway_check_worker)
