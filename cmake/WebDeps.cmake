# The libraries of the browser build: Debian's sources built with emcc by
# scripts/web-deps.sh into ROLLWAY_WEB_DEPS (include/ and lib/). The targets carry the
# desktop build's names, so the rest of the tree links them alike.
set(ROLLWAY_WEB_DEPS "" CACHE PATH "Folder of the libraries built by scripts/web-deps.sh")
if(NOT EXISTS "${ROLLWAY_WEB_DEPS}/.complete")
  message(FATAL_ERROR "ROLLWAY_WEB_DEPS must name a folder scripts/web-deps.sh finished")
endif()
set(deps "${ROLLWAY_WEB_DEPS}")

# Exceptions are part of the game's error handling: without them a throw aborts.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
add_compile_definitions(ROLLWAY_GLES)

function(rollway_web_lib name)
  cmake_parse_arguments(arg "" "" "INCLUDE;LIBS;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(incs "")
  foreach(i IN LISTS arg_INCLUDE)
    string(REGEX REPLACE "/$" "" sub "${i}")
    list(APPEND incs "${deps}/include${sub}")
  endforeach()
  set(libs "")
  foreach(l IN LISTS arg_LIBS)
    list(APPEND libs "${deps}/lib/lib${l}.a")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${incs}"
                        INTERFACE_LINK_LIBRARIES "${libs};${arg_LINK}")
endfunction()

rollway_web_lib(PkgConfig::SDL2 INCLUDE "/" "/SDL2" LIBS SDL2)
rollway_web_lib(PkgConfig::EPOXY LINK -lGL)  # WebGL2 through emscripten's GL library
rollway_web_lib(PkgConfig::BULLET INCLUDE "/bullet"
                LIBS BulletSoftBody BulletDynamics BulletCollision LinearMath)
rollway_web_lib(PkgConfig::OPENAL LINK -lopenal)  # OpenAL over Web Audio
rollway_web_lib(PkgConfig::PUGIXML INCLUDE "/" LIBS pugixml)
rollway_web_lib(JPEG::JPEG INCLUDE "/" LIBS jpeg)
rollway_web_lib(PNG::PNG INCLUDE "/" LIBS png16 z)
rollway_web_lib(nlohmann_json::nlohmann_json INCLUDE "/")
rollway_web_lib(CLI11::CLI11 INCLUDE "/")
rollway_web_lib(Threads::Threads)
rollway_web_lib(imgui_lib INCLUDE "/imgui" LIBS imgui)
# stb is header-only C: Debian's headers serve both builds (src/engine/web/StbTruetype.cpp
# holds the font reader's code the desktop takes from Debian's library).
add_library(PkgConfig::STB INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::STB PROPERTIES INTERFACE_INCLUDE_DIRECTORIES /usr/include/stb)
set_property(TARGET imgui_lib APPEND PROPERTY INTERFACE_LINK_LIBRARIES PkgConfig::STB)

# Desktop pieces of the platform that engine/web replaces (a regular expression on paths).
set(ROLLWAY_WEB_REPLACED_SOURCES
    "/src/engine/(platform/MainLoop|platform/Persist|platform/WorkerPort|host/HostPlatform)\\.cpp$")
# The worker module's own engine pieces (cmake/WebCheckWorker.cmake), not the game's.
set(ROLLWAY_WEB_WORKER_SOURCES_DIR "${CMAKE_SOURCE_DIR}/src/engine/web/worker")
