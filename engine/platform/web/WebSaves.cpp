#include "engine/platform/web/WebSaves.h"

#include <emscripten.h>

namespace engine::web {

namespace {

// Puts every file of the data folder into IDBFS's own database (its format: the path as key,
// timestamp, mode and contents) in the task of the commit itself. IDBFS's syncfs first asks the
// database what it holds and writes only on the answer: a tab closed in that time, a few
// frames on a busy phone, lost the commit. A journal gone from the folder is removed with it,
// so a reload never finds one beside a newer database and rolls the commit back.
EM_JS(void, spellframe_store_saves_now, (), {
    var db = typeof IDBFS !== 'undefined' && IDBFS.dbs['/data'];
    if (!db) return;  // the saves are in memory, or not loaded yet
    try {
        var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
        var failed = function(e) {
            console.error('spellframe: the saves could not be written to IndexedDB: ' + e);
        };
        transaction.onerror = function(e) {
            failed(transaction.error);
            e.preventDefault();
        };
        var walk = function(folder) {
            FS.readdir(folder).forEach(function(name) {
                if (name === '.' || name === '..') return;
                var path = folder + '/' + name;
                var stat = FS.stat(path);
                if (FS.isDir(stat.mode)) walk(path);
                if (!FS.isFile(stat.mode) && !FS.isDir(stat.mode)) return;
                IDBFS.loadLocalEntry(path, function(err, entry) {
                    if (err) return failed(err);
                    store.put(entry, path);
                });
                var journal = path + '-journal';
                if (FS.isFile(stat.mode) && !FS.analyzePath(journal).exists) store.delete(journal);
            });
        };
        walk('/data');
        if (transaction.commit) transaction.commit();
    } catch (e) {
        console.error('spellframe: the saves could not be written to IndexedDB: ' + e);
    }
});

}  // namespace

void FlushSaves() {
    spellframe_store_saves_now();
    // The whole folder as IDBFS keeps it (files gone are removed there too), in the background.
    EM_ASM({
        if (Module.spellframeFlushSaves) Module.spellframeFlushSaves();
    });
}

void FinishScript(int exitCode) {
    EM_ASM(
        {
            var done = function() { window.spellframeExitCode = $0; };
            if (Module.spellframeFlushSaves)
                Module.spellframeFlushSaves(done);
            else
                done();
        },
        exitCode);
}

}  // namespace engine::web
