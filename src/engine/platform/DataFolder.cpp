#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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
    fs::path tmp;
    int fd = -1;
    // Always a file of our own: whatever already has the name (a link planted to make us
    // write elsewhere, a leftover) is passed over for another name.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        tmp = path.parent_path() /
              ("." + path.filename().string() + ".tmp" + std::to_string(rd() % 100000));
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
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

ReadResult read_file(const fs::path& path, std::string& out, std::uintmax_t max_bytes) {
    out.clear();
    // Non-blocking, or a FIFO in the file's place would hold the open until someone writes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) return {ReadStatus::Missing, "it does not exist"};
        if (err == ENXIO) return {ReadStatus::NotAFile, "it is not a regular file"};
        return {ReadStatus::Failed, std::strerror(err)};
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return {ReadStatus::Failed, std::strerror(errno)};
    if (S_ISDIR(st.st_mode)) return {ReadStatus::Folder, "it is a folder"};
    if (!S_ISREG(st.st_mode)) {
        return {ReadStatus::NotAFile, "it is not a regular file (a pipe, device or socket)"};
    }
    auto too_large = [&](std::uintmax_t size) {
        out.clear();
        return ReadResult{ReadStatus::TooLarge, "it is " + std::to_string(size) +
                                                    " bytes, more than the " +
                                                    std::to_string(max_bytes) + " it may have"};
    };
    const auto size = static_cast<std::uintmax_t>(st.st_size);
    if (size > max_bytes) return too_large(size);
    // A regular file never makes a read wait; the flag only mattered for the open.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    out.reserve(static_cast<size_t>(size));
    char buf[1 << 16];
    while (true) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.clear();
            return {ReadStatus::Failed, std::strerror(errno)};
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (out.size() + static_cast<size_t>(n) > max_bytes) {
            return too_large(out.size() + static_cast<size_t>(n));
        }
        out.append(buf, static_cast<size_t>(n));
    }
    return {};
}

}  // namespace eng
