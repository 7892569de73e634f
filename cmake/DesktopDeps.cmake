# The libraries of the desktop build, from Debian.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
find_package(JPEG REQUIRED)
find_package(PNG REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Threads REQUIRED)

# Dear ImGui from Debian ships a static library with the SDL2 and OpenGL3 back ends; its
# font baking comes from Debian's stb.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
add_library(imgui_lib INTERFACE)
target_include_directories(imgui_lib INTERFACE /usr/include/imgui)
target_link_libraries(imgui_lib INTERFACE /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/libimgui.a
                      PkgConfig::STB PkgConfig::SDL2 ${CMAKE_DL_LIBS})
