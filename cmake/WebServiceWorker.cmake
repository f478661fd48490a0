# Writes service-worker.js with a version that is a hash of the game's files (cmake -P, after
# each link): a changed game is a changed service worker, which the browser installs.
# The packs fetched after the start are stored too, so a second visit has every picture offline.
file(GLOB packs RELATIVE "${SITE}" "${SITE}/content-*.pack")
list(SORT packs)
set(SPELLFRAME_CONTENT_FILES "")
foreach(pack content-packs.json ${packs})
  string(APPEND SPELLFRAME_CONTENT_FILES ", '${pack}'")
endforeach()
set(hashes "")
foreach(file spellframe.js spellframe.wasm spellframe.data content-packs.json ${packs})
  file(SHA256 "${SITE}/${file}" hash)
  string(APPEND hashes "${hash}")
endforeach()
string(SHA256 SPELLFRAME_BUILD_HASH "${hashes}")
string(SUBSTRING "${SPELLFRAME_BUILD_HASH}" 0 16 SPELLFRAME_BUILD_HASH)
configure_file("${TEMPLATE}" "${SITE}/service-worker.js" @ONLY)
