#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/platform/Persist.h"

namespace eng {

namespace fs = std::filesystem;

fs::path resolve_data_dir(const fs::path& override_dir) {
    if (!override_dir.empty()) return override_dir;
    // A relative value is not a valid base folder and would follow the working folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "rollway";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return fs::path(home) / ".local" / "share" / "rollway";
    }
    return fs::current_path() / "rollway-data";
}

fs::path ensure_dir(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) throw std::runtime_error("cannot create folder " + dir.string() + ": " + ec.message());
    return dir;
}

namespace {

void remove_quietly(const fs::path& p) {
    std::error_code ignored;
    fs::remove(p, ignored);
}

// ".<name>.<tag><digits>" beside `path`: the one naming of our temporary files, which
// remove_stale_temporaries recognises.
fs::path sibling(const fs::path& path, std::string_view tag) {
    std::random_device rd;
    return path.parent_path() / ("." + path.filename().string() + "." + std::string(tag) +
                                 std::to_string(rd() % 100000));
}

[[noreturn]] void fail_to(const char* verb, const fs::path& path, const std::string& reason) {
    throw std::runtime_error(std::string("cannot ") + verb + " " + path.string() + ": " + reason);
}

// Writes `bytes` to a fresh temporary file beside `path` and syncs it; its path.
fs::path stage_file(const fs::path& path, std::string_view bytes) {
    const fs::path tmp = sibling(path, "tmp");
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) fail_to("write", path, std::strerror(errno));
    auto fail = [&]() {
        const std::string reason = std::strerror(errno);
        ::close(fd);
        remove_quietly(tmp);
        fail_to("write", path, reason);
    };
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail();
        done += static_cast<size_t>(n);
    }
    // On disk before the rename, or a crash could leave an empty file under the old name.
    if (::fsync(fd) != 0) fail();
    if (::close(fd) != 0) {
        const std::string reason = std::strerror(errno);
        remove_quietly(tmp);
        fail_to("write", path, reason);
    }
    return tmp;
}

bool exists_at(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// One file of write_files_atomically on its way into place.
struct Placement {
    const FileBytes* file = nullptr;
    fs::path staged;  // the new bytes; empty for a removal
    fs::path kept;    // the old file, kept aside until the whole write has gone through
    bool placed = false;
};

// Keeps the old file at `p.kept` while the new one takes its place. A hard link keeps it
// without a moment in which the name is missing; where the file system has none, a copy.
void keep_old(Placement& p) {
    const fs::path& path = p.file->path;
    if (!exists_at(path)) return;
    const fs::path kept = sibling(path, "old");
    if (::link(path.c_str(), kept.c_str()) != 0) {
        std::error_code ec;
        fs::copy_file(path, kept, ec);
        if (ec) {
            remove_quietly(kept);
            fail_to("replace", path, ec.message());
        }
    }
    p.kept = kept;
}

void place(Placement& p, bool last) {
    const fs::path& path = p.file->path;
    std::error_code ec;
    if (p.file->remove) {
        // Moved aside rather than deleted, so that it can come back.
        if (exists_at(path)) {
            const fs::path kept = sibling(path, "old");
            fs::rename(path, kept, ec);
            if (ec) fail_to("remove", path, ec.message());
            p.kept = kept;
        }
    } else {
        // Nothing after the last file can fail, so it needs no way back.
        if (!last) keep_old(p);
        fs::rename(p.staged, path, ec);
        if (ec) {
            if (!p.kept.empty()) remove_quietly(p.kept);
            p.kept.clear();
            fail_to("replace", path, ec.message());
        }
    }
    p.placed = true;
}

// Puts the old file back where `p` placed a new one (or removed it).
void take_back(const Placement& p) {
    std::error_code ec;
    if (!p.kept.empty()) {
        fs::rename(p.kept, p.file->path, ec);
    } else if (!p.file->remove) {
        fs::remove(p.file->path, ec);  // there was no old file
    }
}

}  // namespace

void write_file_atomically(const fs::path& path, std::string_view bytes) {
    const FileBytes file{path, bytes};
    write_files_atomically({&file, 1});
}

void write_files_atomically(std::span<const FileBytes> files) {
    std::vector<Placement> placements(files.size());
    const auto clean_up = [&] {
        for (const Placement& p : placements) {
            if (!p.staged.empty() && !p.placed) remove_quietly(p.staged);
        }
    };
    try {
        // Staged from the last: the file that counts is the one a full disk is reported on.
        for (size_t i = files.size(); i-- > 0;) {
            placements[i].file = &files[i];
            if (!files[i].remove) placements[i].staged = stage_file(files[i].path, files[i].bytes);
        }
        for (size_t i = 0; i < files.size(); ++i) place(placements[i], i + 1 == files.size());
    } catch (...) {
        for (auto p = placements.rbegin(); p != placements.rend(); ++p) {
            if (p->placed) take_back(*p);
        }
        clean_up();
        throw;
    }
    for (const Placement& p : placements) {
        if (!p.kept.empty()) remove_quietly(p.kept);
    }
    persist_data();
}

std::string write_check(const fs::path& dir) {
    const fs::path probe = dir / (".write-check-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return std::strerror(errno);
    const bool wrote = ::write(fd, "x", 1) == 1;
    const int write_errno = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    return wrote ? std::string() : std::strerror(write_errno);
}

int remove_stale_temporaries(const fs::path& dir, fs::file_time_type::duration min_age) {
    const auto ours = [](const std::string& name) {
        if (name.size() < 2 || name[0] != '.') return false;
        const size_t digits = name.find_last_not_of("0123456789");
        if (digits == std::string::npos || digits + 1 == name.size() ||
            name.size() - digits - 1 > 5) {
            return false;
        }
        const std::string_view head = std::string_view(name).substr(0, digits + 1);
        for (std::string_view tag : {".tmp", ".old"}) {
            // A name of its own between the leading dot and the tag.
            if (head.size() > tag.size() + 1 && head.ends_with(tag)) return true;
        }
        return false;
    };
    int removed = 0;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        std::error_code e;
        if (!ours(p.filename().string()) || !it->is_regular_file(e) || it->is_symlink(e)) {
            continue;
        }
        const auto changed = fs::last_write_time(p, e);
        if (e || now - changed < min_age) continue;
        if (fs::remove(p, e)) ++removed;
    }
    return removed;
}

bool read_file(const fs::path& path, std::string& out) {
    // A folder opens as a stream, and reading it throws.
    std::error_code ec;
    if (fs::is_directory(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace eng
