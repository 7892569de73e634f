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

// Writes `bytes` to a fresh temporary file beside `path` and syncs it; its path.
fs::path stage_file(const fs::path& path, std::string_view bytes) {
    std::random_device rd;
    const fs::path tmp = path.parent_path() /
                         ("." + path.filename().string() + ".tmp" + std::to_string(rd() % 100000));
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw std::runtime_error("cannot write " + path.string() + ": " + std::strerror(errno));
    }
    auto fail = [&]() {
        const std::string reason = std::strerror(errno);
        ::close(fd);
        remove_quietly(tmp);
        throw std::runtime_error("cannot write " + path.string() + ": " + reason);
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
        throw std::runtime_error("cannot write " + path.string() + ": " + reason);
    }
    return tmp;
}

}  // namespace

void write_file_atomically(const fs::path& path, std::string_view bytes) {
    const FileBytes file{path, bytes};
    write_files_atomically({&file, 1});
}

void write_files_atomically(std::span<const FileBytes> files) {
    std::vector<fs::path> staged;
    staged.reserve(files.size());
    try {
        for (const FileBytes& f : files) staged.push_back(stage_file(f.path, f.bytes));
    } catch (...) {
        for (const fs::path& tmp : staged) remove_quietly(tmp);
        throw;
    }
    for (size_t i = 0; i < files.size(); ++i) {
        std::error_code ec;
        fs::rename(staged[i], files[i].path, ec);
        if (ec) {
            for (size_t j = i; j < staged.size(); ++j) remove_quietly(staged[j]);
            throw std::runtime_error("cannot replace " + files[i].path.string() + ": " +
                                     ec.message());
        }
    }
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
