# What the browser build links, without ports (they download at build time): SDL and its helpers
# built by scripts/web-libs.sh into SLOTS_WEB_LIBS, and the header-only libraries of this machine.
set(SLOTS_WEB_LIBS "" CACHE PATH "Install prefix of the SDL libraries built for the browser")
if(NOT EXISTS "${SLOTS_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "SLOTS_WEB_LIBS does not hold the browser's SDL libraries: build them with scripts/web-libs.sh")
endif()

# Not imported, so its headers come before the SDL 1 headers of emscripten's own system folder.
add_library(slots_web_sdl INTERFACE)
target_include_directories(slots_web_sdl INTERFACE ${SLOTS_WEB_LIBS}/include/SDL2 ${SLOTS_WEB_LIBS}/include)
target_link_libraries(slots_web_sdl INTERFACE
  ${SLOTS_WEB_LIBS}/lib/libSDL2_ttf.a ${SLOTS_WEB_LIBS}/lib/libfreetype.a ${SLOTS_WEB_LIBS}/lib/libSDL2_image.a
  ${SLOTS_WEB_LIBS}/lib/libSDL2_mixer.a ${SLOTS_WEB_LIBS}/lib/libSDL2.a)
add_library(PkgConfig::SDL2 ALIAS slots_web_sdl)

# The host's header-only libraries, each through a folder of its own: the host's /usr/include must
# not come before the browser's C library.
function(slots_host_headers target folder)
  set(root ${CMAKE_BINARY_DIR}/host-headers/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK /usr/include/${folder} ${root}/${folder} SYMBOLIC)
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${root})
endfunction()
slots_host_headers(nlohmann_json::nlohmann_json nlohmann)
slots_host_headers(CLI11::CLI11 CLI)

# The command line's parser throws; the browser build has exceptions only when asked for.
add_compile_options(-fexceptions)
