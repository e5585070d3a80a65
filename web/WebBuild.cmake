# The browser build (emscripten): header-only libraries through a folder of links, the
# page's main, canvas and services, and the site folder: page, script, wasm, content
# package, manifest, icons and the service worker.

# Built for speed, not size (-O2, not -Os): at -Os the compiler leaves even a vector's
# element loops and Pixmap::At as calls, and the pictures of the first frame paint about
# five times slower; the wasm grows by a quarter (about 120 KB more sent compressed).
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-O2")

# Never the whole /usr/include: glibc's headers would shadow emscripten's own.
set(WEB_SYSHEADERS ${CMAKE_BINARY_DIR}/sysheaders)
file(MAKE_DIRECTORY ${WEB_SYSHEADERS})
foreach(pair "nlohmann=/usr/include/nlohmann" "fmt=/usr/include/fmt" "spdlog=/usr/include/spdlog"
             "utf8=/usr/include/utf8cpp/utf8" "utf8.h=/usr/include/utf8cpp/utf8.h")
  string(REPLACE "=" ";" parts ${pair})
  list(GET parts 0 name)
  list(GET parts 1 target)
  if(NOT EXISTS ${target})
    message(FATAL_ERROR "${target} is missing: scripts/install-deps installs it")
  endif()
  if(NOT EXISTS ${WEB_SYSHEADERS}/${name})
    file(CREATE_LINK ${target} ${WEB_SYSHEADERS}/${name} SYMBOLIC)
  endif()
endforeach()

add_library(web_headers INTERFACE)
target_include_directories(web_headers SYSTEM INTERFACE ${WEB_SYSHEADERS})
target_compile_definitions(web_headers INTERFACE SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL SPDLOG_NO_THREAD_ID
  WORDSEARCH_INLINE_TASKS=1)
# Native wasm exceptions: JSON parse errors are caught where they are read, at no cost
# to code that throws nothing.
target_compile_options(web_headers INTERFACE -fwasm-exceptions)
target_link_options(web_headers INTERFACE -fwasm-exceptions)
# fmt compiled once, not in every file that logs (that halves the build).
add_library(web_fmt STATIC ${CMAKE_SOURCE_DIR}/web/fmt_library.cpp)
target_include_directories(web_fmt SYSTEM PRIVATE ${WEB_SYSHEADERS})
target_compile_options(web_fmt PRIVATE -fwasm-exceptions)
target_link_libraries(web_headers INTERFACE web_fmt)
# The package targets the layers name, all served by the headers above.
foreach(t nlohmann_json::nlohmann_json spdlog::spdlog fmt::fmt utf8cpp Threads::Threads)
  add_library(${t} INTERFACE IMPORTED)
  set_property(TARGET ${t} PROPERTY INTERFACE_LINK_LIBRARIES web_headers)
endforeach()

# Test hooks (window.wordsearch.dumpBoard and friends) in the test build only.
option(WORDSEARCH_WEB_TEST_HOOKS "Compile the page's test hooks in" OFF)

function(add_web_page)
  set(site ${WORDSEARCH_WEB_SITE})
  if(NOT site)
    set(site ${CMAKE_BINARY_DIR}/site)
  endif()
  # The page's canvas, pictures, sound and browser services.
  wordsearch_layer(web)
  # Its services builder, beside the desktop's in the composition root.
  wordsearch_layer(web-services)
  add_executable(wordsearch-web ${CMAKE_SOURCE_DIR}/app/wordsearch-web.cpp)
  target_link_libraries(wordsearch-web PRIVATE wordsearch_web_services)
  if(WORDSEARCH_WEB_TEST_HOOKS)
    target_compile_definitions(wordsearch-web PRIVATE WORDSEARCH_WEB_TEST_HOOKS=1)
  endif()
  set(glue ${CMAKE_SOURCE_DIR}/src/platform/web/web_glue.js)
  # Every language but English comes in a file of its own (web/language-bundles.mjs): its
  # catalog and word lists stay out of the start-up package.
  file(GLOB catalogs ${CMAKE_SOURCE_DIR}/content/locale/*.po)
  set(language_excludes "SHELL:--exclude-file */content/locale/*.po")
  foreach(po ${catalogs})
    get_filename_component(code ${po} NAME_WE)
    list(APPEND language_excludes "SHELL:--exclude-file */content/words/${code}/*")
  endforeach()
  # The page's own files are made into the site after the link: an edit to one of them
  # links again, so the site never keeps an old page.
  set(site_sources index.html sw.js access.js manifest.webmanifest icon.svg MakeSite.cmake make-icons.mjs
    language-bundles.mjs compress.mjs)
  list(TRANSFORM site_sources PREPEND ${CMAKE_SOURCE_DIR}/web/)
  set_target_properties(wordsearch-web PROPERTIES OUTPUT_NAME wordsearch SUFFIX .js
    RUNTIME_OUTPUT_DIRECTORY ${site}
    LINK_DEPENDS "${glue};${CMAKE_SOURCE_DIR}/web/pre.js;${CMAKE_SOURCE_DIR}/web/kept-pictures.js;${site_sources}")
  target_link_options(wordsearch-web PRIVATE
    --js-library ${glue}
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/kept-pictures.js"
    -lidbfs.js
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--exclude-file *.md"
    "SHELL:--exclude-file *dictionary_shortfalls.txt"
    # Sounds play only after the first touch: the page fetches them after its first
    # frame (web_glue.js), so they do not hold up the start.
    "SHELL:--exclude-file *.ogg"
    ${language_excludes}
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=33554432
    -sTOTAL_STACK=1048576
    -sEXIT_RUNTIME=0
    "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString']")

  # The static files, then the page and the service worker with the build's own names
  # (MakeSite.cmake): a new build replaces the cached files and kept pictures at the next visit.
  set(page_files access.js manifest.webmanifest icon.svg)
  foreach(f ${page_files})
    add_custom_command(TARGET wordsearch-web POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/${f} ${site}/${f})
  endforeach()
  file(GLOB sounds ${CMAKE_SOURCE_DIR}/content/sounds/*.ogg)
  add_custom_command(TARGET wordsearch-web POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}/content/sounds
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${sounds} ${site}/content/sounds/)
  # The manifest's screenshots are the README's pictures of the game.
  foreach(f screenshot-title.png screenshot-game.png)
    add_custom_command(TARGET wordsearch-web POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/docs/${f} ${site}/${f})
  endforeach()
  find_program(NODE node REQUIRED)
  add_custom_command(TARGET wordsearch-web POST_BUILD
    COMMAND ${NODE} ${CMAKE_SOURCE_DIR}/web/make-icons.mjs ${site})
  add_custom_command(TARGET wordsearch-web POST_BUILD
    COMMAND ${NODE} ${CMAKE_SOURCE_DIR}/web/language-bundles.mjs ${CMAKE_SOURCE_DIR}/content ${site})
  add_custom_command(TARGET wordsearch-web POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DSOURCE=${CMAKE_SOURCE_DIR}/web -P ${CMAKE_SOURCE_DIR}/web/MakeSite.cmake
    VERBATIM)
  add_custom_command(TARGET wordsearch-web POST_BUILD
    COMMAND ${NODE} ${CMAKE_SOURCE_DIR}/web/compress.mjs ${site})
endfunction()
