# Finishes the site folder after a link: the page with the name of the build's pictures
# (what the wasm and the content package paint; the page keeps them under it), then the
# service worker with the build's own cache name and the list of every file it keeps.
#   cmake -DSITE=... -DSOURCE=... -P MakeSite.cmake
file(SHA256 ${SITE}/wordsearch.wasm wasm_digest)
file(SHA256 ${SITE}/wordsearch.data data_digest)
string(SHA256 PICTURES_BUILD "${wasm_digest}${data_digest}")
string(SUBSTRING ${PICTURES_BUILD} 0 16 PICTURES_BUILD)
configure_file(${SOURCE}/index.html ${SITE}/index.html @ONLY)
set(files index.html access.js wordsearch.js wordsearch.wasm wordsearch.data manifest.webmanifest icon.svg icon-192.png icon-512.png icon-maskable-512.png)
# The sounds, fetched by the page after its first frame, kept for offline play too. The
# voices of the other languages ("Mia_Success.es.ogg") are kept once they have played.
file(GLOB sounds RELATIVE ${SITE} ${SITE}/content/sounds/*.ogg)
list(FILTER sounds EXCLUDE REGEX "\\.[A-Za-z_]+\\.ogg$")
list(SORT sounds)
list(APPEND files ${sounds})
set(digest "")
foreach(f ${files})
  if(NOT EXISTS ${SITE}/${f})
    message(FATAL_ERROR "${SITE}/${f} is missing")
  endif()
  file(SHA256 ${SITE}/${f} h)
  string(APPEND digest ${h})
endforeach()
string(SHA256 BUILD_ID "${digest}")
string(SUBSTRING ${BUILD_ID} 0 16 BUILD_ID)
set(FILES "'./'")
foreach(f ${files})
  string(APPEND FILES ", '${f}'")
endforeach()
configure_file(${SOURCE}/sw.js ${SITE}/sw.js @ONLY)
