/*
 * Copies a course document and its optional thumbnail into an exchange folder under a free name,
 * and lists the documents found there. Callers pick the folder and turn a display name into a
 * usable stem; the export then tries numbered names until it can create new files, so existing
 * ones are not overwritten. It either returns finished files or discards what it created and
 * throws, while the listing skips entries it cannot query.
 */
#include "engine/host/ExchangeFolder.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "engine/platform/DataFolder.h"

namespace eng {

namespace fs = std::filesystem;

fs::path resolve_exchange_dir(const fs::path& override_dir) {
    if (!override_dir.empty()) return override_dir;
    // An empty HOME counts as unset; otherwise the result would be a relative path.
    if (const char* home = std::getenv("HOME"); home && *home) {
        return fs::path(home) / "Documents" / "Rollway";
    }
    return fs::current_path() / "Rollway";
}

namespace {

// A stem cut to this length stays within 130 bytes even with " (999)" and ".xml" added.
constexpr size_t kMaxStemBytes = 120;

// Control characters first: strchr would find the terminating zero.
bool is_refused_char(unsigned char c) {
    // Bytes from 0x80 up pass, so UTF-8 names survive.
    return c < 0x20 || c == 0x7f || std::strchr("/\\:*?\"<>|", c) != nullptr;
}

bool is_trimmed(char c) {
    return c == '.' || c == ' ';
}

// Cuts `s` to at most `max` bytes without splitting a UTF-8 sequence.
void cut_utf8(std::string& s, size_t max) {
    if (s.size() <= max) return;
    // `end` is the first byte dropped, so it moves back while it points at a continuation byte. If
    // a two-byte character fills bytes 119 and 120 and `max` is 120, `end` goes to 119 and the
    // whole character is dropped.
    size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    s.resize(end);
}

std::string trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && is_trimmed(s[b])) ++b;
    while (e > b && is_trimmed(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Opens `path` for writing only if it does not exist yet. Null with errno set otherwise.
std::FILE* create_new(const fs::path& path) {
    // The "x" makes fopen fail with EEXIST on an existing file, so the test and the creation are
    // one step.
    return std::fopen(path.c_str(), "wbx");
}

void copy_into(std::FILE* out, const fs::path& from, const fs::path& to) {
    // Through read_file: a pipe or a device in the slot file's place is refused, not waited on.
    std::string bytes;
    if (const ReadResult read = read_file(from, bytes, kMaxCourseFileBytes); !read) {
        throw std::runtime_error("cannot read " + from.string() + ": " + read.reason);
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) {
        throw std::runtime_error("cannot write " + to.string());
    }
}

// Has no destructor: each way out of the export must close or discard an open file itself.
struct Created {
    fs::path path;
    std::FILE* file;
};

// Only for files this export created, since it deletes them. Removal errors are ignored so that
// they do not replace the failure being reported.
void discard(Created& c) {
    if (c.file) std::fclose(c.file);
    c.file = nullptr;
    std::error_code ec;
    fs::remove(c.path, ec);
}

}  // namespace

std::string safe_file_stem(std::string_view name, std::string_view fallback) {
    std::string out;
    out.reserve(name.size());
    for (char ch : name) out.push_back(is_refused_char(static_cast<unsigned char>(ch)) ? '_' : ch);
    out = trimmed(out);
    cut_utf8(out, kMaxStemBytes);
    // The cut can expose a new trailing dot or space, hence the second trim. A name such as "..."
    // ends up empty and takes the fallback.
    out = trimmed(out);
    if (out.empty()) out = std::string(fallback);
    return out;
}

ExportedFiles export_course_files(const fs::path& document,
                                  const std::optional<fs::path>& thumbnail, const fs::path& dir,
                                  const std::string& stem) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) throw std::runtime_error("cannot create the folder " + dir.string());

    constexpr int kMaxNumber = 999;
    for (int n = 1; n <= kMaxNumber; ++n) {
        // For the stem "Loop" the names tried are "Loop", "Loop (2)", "Loop (3)" and so on.
        const std::string name = n == 1 ? stem : stem + " (" + std::to_string(n) + ")";
        Created doc{dir / (name + ".xml"), nullptr};
        Created jpg{dir / (name + ".jpg"), nullptr};
        // A thumbnail of that name left by someone else would not match the document, so
        // the pair moves on to the next number together.
        if (thumbnail && fs::exists(jpg.path, ec)) continue;
        doc.file = create_new(doc.path);
        if (!doc.file) {
            if (errno == EEXIST) continue;
            throw std::runtime_error("cannot write " + doc.path.string() + ": " +
                                     std::strerror(errno));
        }
        if (thumbnail) {
            jpg.file = create_new(jpg.path);
            if (!jpg.file) {
                // Saved first, because the calls inside discard may change errno. Only the
                // document is discarded: the thumbnail was not created here.
                const int err = errno;
                discard(doc);
                if (err == EEXIST) continue;
                throw std::runtime_error("cannot write " + jpg.path.string() + ": " +
                                         std::strerror(err));
            }
        }
        try {
            copy_into(doc.file, document, doc.path);
            if (thumbnail) copy_into(jpg.file, *thumbnail, jpg.path);
        } catch (...) {
            discard(doc);
            if (thumbnail) discard(jpg);
            throw;
        }
        // Buffered data may reach the disk only at fclose, so a full disk can first show here.
        // Both files are closed before either result is judged.
        const bool closed_doc = std::fclose(doc.file) == 0;
        const bool closed_jpg = !jpg.file || std::fclose(jpg.file) == 0;
        // A stream is gone even when fclose fails; clearing the handles keeps discard from closing
        // it again.
        doc.file = jpg.file = nullptr;
        if (!closed_doc || !closed_jpg) {
            discard(doc);
            if (thumbnail) discard(jpg);
            throw std::runtime_error("cannot write into " + dir.string());
        }
        ExportedFiles out{doc.path, std::nullopt};
        if (thumbnail) out.thumbnail = jpg.path;
        return out;
    }
    throw std::runtime_error("too many exported files named " + stem + " in " + dir.string());
}

std::vector<fs::path> list_course_files(const fs::path& dir) {
    struct Entry {
        fs::path path;
        fs::file_time_type time;
    };
    std::vector<Entry> found;
    std::error_code ec;
    // A missing or unreadable folder sets `ec` and yields an empty list, not an exception.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        const std::string file = p.filename().string();
        if (file.empty() || file[0] == '.') continue;
        std::string ext = p.extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (ext != ".xml") continue;
        // Kept apart from `ec`, so a file that vanishes during the scan is skipped without ending
        // it.
        std::error_code fe;
        if (!it->is_regular_file(fe) || fe) continue;
        const auto t = it->last_write_time(fe);
        if (fe) continue;
        found.push_back({p, t});
    }
    // Newest first, with the file name as tie-break so that equal times still give a fixed order.
    // The times were read once above, so they cannot change during the sort.
    std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
        if (a.time != b.time) return a.time > b.time;
        return a.path.filename() < b.path.filename();
    });
    std::vector<fs::path> out;
    out.reserve(found.size());
    for (auto& e : found) out.push_back(std::move(e.path));
    return out;
}

}  // namespace eng
