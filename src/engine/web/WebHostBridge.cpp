/*
 * Moves course files between the game's slots and the browser by way of two folders in the page's
 * in-memory file system. Export finishes in one call: the slot's copy is written, its bytes go to
 * a download and the folder is cleared. Import comes in two halves: course_import notes the
 * request, opens the picker and returns, then the page's change event writes the chosen bytes and
 * calls rollway_file_picked. That function finds the bridge through g_bridge, and picked()
 * completes the noted request.
 */
#include "engine/web/WebHostBridge.h"

#include <emscripten/emscripten.h>

#include <system_error>

#include "engine/core/Engine.h"
#include "engine/host/ExchangeFolder.h"
#include "engine/platform/Persist.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// Export's copies are made here and handed to the browser; the page's picker puts the
// chosen file into the import folder.
const fs::path kExportDir = "/tmp/rollway-export";
const fs::path kImportDir = "/tmp/rollway-import";

// A C function called from JavaScript has no object, so the constructor leaves the bridge here.
// While it is null, a picked file is ignored.
WebHostBridge* g_bridge = nullptr;

// clang-format off
EM_JS(void, js_download, (const char* path, const char* name), {
    const bytes = FS.readFile(UTF8ToString(path));
    const blob = new Blob([bytes], {type: 'application/xml'});
    const url = URL.createObjectURL(blob);
    const a = document.createElement('a');
    a.href = url;
    a.download = UTF8ToString(name);
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
});

// The browser gives a bare name; anything path-like (either slash) is cut away all the same.
// No more than `limit` bytes are read: a larger file reaches the checks one byte too long
// and is refused as too large without being held whole.
EM_JS(void, js_pick_file, (const char* dir, double limit), {
    const folder = UTF8ToString(dir);
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = '.xml,application/xml,text/xml';
    input.style.display = 'none';
    input.addEventListener('change', async () => {
        const file = input.files && input.files[0];
        input.remove();
        if (!file) return;
        const bytes = new Uint8Array(await file.slice(0, limit + 1).arrayBuffer());
        let name = String(file.name).split('/').pop().split(String.fromCharCode(92)).pop();
        if (!name || name === '.' || name === '..') name = 'course.xml';
        try {
            // FS.mkdir throws when the folder already exists. That is no obstacle, since the write
            // below only needs it to be there.
            FS.mkdir(folder);
        } catch (e) {
        }
        const path = folder + '/' + name;
        FS.writeFile(path, bytes);
        const size = lengthBytesUTF8(path) + 1;
        const ptr = _malloc(size);
        stringToUTF8(path, ptr, size);
        _rollway_file_picked(ptr);
        _free(ptr);
    });
    document.body.appendChild(input);
    input.click();
});
// clang-format on

void remove_all_quietly(const fs::path& dir) {
    // With an error_code, a folder that is missing or cannot be removed does not throw.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace

WebHostBridge::WebHostBridge(Engine& engine)
    : DesktopHostBridge(engine.messages(), engine.log(), kExportDir), engine_(engine) {
    g_bridge = this;
}

WebHostBridge::~WebHostBridge() {
    // Only the bridge still registered clears the pointer, so destroying an older one leaves a
    // newer one reachable.
    if (g_bridge == this) g_bridge = nullptr;
    // The handler from make_host_bridge holds a raw pointer to this bridge, so it must not outlive
    // it: storage can answer at any later time.
    set_persist_failure_handler({});
}

void WebHostBridge::course_export(const std::string& directory, int32_t slot) {
    remove_all_quietly(kExportDir);
    const Outcome out = export_slot(directory, slot);
    if (!out.ok) {
        show_notice(out.notice);
        return;
    }
    const std::string name = out.file.filename().string();
    // The page reads the whole file into a blob before this returns, so the folder can be cleared
    // straight after.
    js_download(out.file.c_str(), name.c_str());
    remove_all_quietly(kExportDir);
    engine_.log().info("Course exported as " + name);
}

void WebHostBridge::course_import(const std::string& node, const std::string& method,
                                  const std::string& directory, int32_t slot) {
    if (slot < 0) {
        engine_.log().warning("import: no slot " + std::to_string(slot));
        return;
    }
    // Set before the picker opens, because picked() drops a file that has no request. Cancelling
    // the picker reports nothing back, so a new request simply replaces one left waiting.
    pending_ = PendingImport{node, method, directory, slot};
    remove_all_quietly(kImportDir);
    js_pick_file(kImportDir.c_str(), static_cast<double>(kMaxCourseFileBytes));
}

void WebHostBridge::picked(const fs::path& file) {
    if (!pending_) return;
    const PendingImport import = *pending_;
    // Taken out before the import runs, so one request accepts one file, whether or not that file
    // passes.
    pending_.reset();
    const Outcome out = import_file(file, import.directory, import.slot);
    remove_all_quietly(kImportDir);
    if (!out.ok) {
        show_notice(out.notice);
        return;
    }
    engine_.log().info(out.notice);
    // Only a successful import answers the asking node. The file is already gone from disk, but
    // its name comes from the path alone.
    engine_.messages().post(import.node, import.method, file.filename().string());
}

void WebHostBridge::go_home() {
    engine_.save_settings();
}

}  // namespace eng

extern "C" EMSCRIPTEN_KEEPALIVE void rollway_file_picked(const char* path) {
    // The page frees the string once this returns; the conversion to a path has copied it by then.
    if (eng::g_bridge && path) eng::g_bridge->picked(path);
}
