# Writes service-worker.js with a version that is a hash of the game's files (cmake -P, after
# each link): a changed game is a changed service worker, which the browser installs.
set(hashes "")
foreach(file spellframe.js spellframe.wasm spellframe.data)
  file(SHA256 "${SITE}/${file}" hash)
  string(APPEND hashes "${hash}")
endforeach()
string(SHA256 SPELLFRAME_BUILD_HASH "${hashes}")
string(SUBSTRING "${SPELLFRAME_BUILD_HASH}" 0 16 SPELLFRAME_BUILD_HASH)
configure_file("${TEMPLATE}" "${SITE}/service-worker.js" @ONLY)
