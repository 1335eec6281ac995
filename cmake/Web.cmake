# The web build (emcc, preset "web"): compile settings for every layer, and hh_web_page(TARGET), which links the
# program as the page's WebAssembly module with the game's data beside it.
#
# No threads (a portal's frame has no cross-origin isolation, so no SharedArrayBuffer), no ASYNCIFY (the frame loop
# is a browser callback), C++ exceptions on. The libraries come from scripts/web/build-deps.sh (CMAKE_PREFIX_PATH)
# and are linked by their file paths: a bare -lSDL2_mixer would make emcc fetch its own port.

# The older C++ library of Debian's emscripten lacks <coroutine> and std::bit_cast: engine/compat/ supplies both.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/engine/compat)
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

set(HH_WEB_FONTS DejaVuSans.ttf DejaVuSans-Bold.ttf OldStandard-Regular.ttf OldStandard-Bold.ttf)
set(HH_WEB_FONT_DIRS /usr/share/fonts/truetype/dejavu /usr/share/fonts/truetype/fonts-oldstandard)

# Links TARGET as the page's module: TARGET.js, TARGET.wasm and TARGET.data (the assets, fonts cut down to the
# glyphs the game can show) in the build folder's site/, next to index.html and the page's scripts.
function(hh_web_page target)
  set(site ${CMAKE_BINARY_DIR}/site)
  set(stage ${CMAKE_BINARY_DIR}/web-data)

  # Fonts: Latin, Cyrillic and every character the assets and sources hold, outlines and hinting untouched, so text
  # draws exactly as natively.
  set(subset_fonts)
  foreach(font ${HH_WEB_FONTS})
    find_file(font_${font} ${font} PATHS ${CMAKE_SOURCE_DIR}/assets/fonts ${HH_WEB_FONT_DIRS} NO_DEFAULT_PATH
              NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    set(out ${stage}/fonts/${font})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_SOURCE_DIR}/scripts/web/subset-font.sh ${font_${font}} ${out} ${CMAKE_SOURCE_DIR}
      DEPENDS ${font_${font}} ${CMAKE_SOURCE_DIR}/scripts/web/subset-font.sh ${CMAKE_SOURCE_DIR}/scripts/web/glyphs.py
      VERBATIM)
    list(APPEND subset_fonts ${out})
  endforeach()

  # The assets the program reads, without the writers' notes.
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  list(FILTER asset_files EXCLUDE REGEX "\\.md$")
  set(staged_assets)
  foreach(file ${asset_files})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/assets ${file})
    add_custom_command(OUTPUT ${stage}/${rel} COMMAND ${CMAKE_COMMAND} -E copy ${file} ${stage}/${rel}
                       DEPENDS ${file} VERBATIM)
    list(APPEND staged_assets ${stage}/${rel})
  endforeach()
  add_custom_target(${target}_data DEPENDS ${subset_fonts} ${staged_assets})
  add_dependencies(${target} ${target}_data)

  # The page: our own shell, the page scripts of web/ and the automation scripts testers open by address.
  file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.js
                                          ${CMAKE_SOURCE_DIR}/web/*.css)
  list(FILTER page_files EXCLUDE REGEX "/runtime\\.js$")
  file(GLOB scenario_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/*.hhs)
  set(copied)
  foreach(file ${page_files})
    get_filename_component(name ${file} NAME)
    add_custom_command(OUTPUT ${site}/${name} COMMAND ${CMAKE_COMMAND} -E copy ${file} ${site}/${name}
                       DEPENDS ${file} VERBATIM)
    list(APPEND copied ${site}/${name})
  endforeach()
  foreach(file ${scenario_files})
    get_filename_component(name ${file} NAME)
    add_custom_command(OUTPUT ${site}/scenarios/${name} COMMAND ${CMAKE_COMMAND} -E copy ${file} ${site}/scenarios/${name}
                       DEPENDS ${file} VERBATIM)
    list(APPEND copied ${site}/scenarios/${name})
  endforeach()
  add_custom_target(${target}_page ALL DEPENDS ${copied})

  set(pre_js)
  if(EXISTS ${CMAKE_SOURCE_DIR}/web/runtime.js)
    set(pre_js --pre-js ${CMAKE_SOURCE_DIR}/web/runtime.js)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/runtime.js)
  endif()
  # The mixer is linked in: a page cannot load a library at run time.
  target_link_libraries(${target} PRIVATE PkgConfig::SDL2_MIXER)
  set_target_properties(${target} PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${site})
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sFORCE_FILESYSTEM=1
    -sEXIT_RUNTIME=0  # main returns once the browser's frame loop is set: the runtime lives on
    -sMIN_WEBGL_VERSION=1
    # SDL 2.26 calls runtime helpers that this emscripten keeps out unless asked (named in a file: a "$" would
    # not survive the shell).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web-library-functions.json
    "-sEXPORTED_FUNCTIONS=['_main','_htons','_ntohs']"
    "-sEXPORTED_RUNTIME_METHODS=['FS','callMain','ccall','cwrap','UTF8ToString','stringToUTF8','lengthBytesUTF8']"
    -lidbfs.js
    -lGL
    --preload-file ${stage}@/assets
    ${pre_js})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${subset_fonts} ${staged_assets})
endfunction()
