#pragma once

#include <filesystem>
#include <string_view>

namespace eng {

// A new, empty folder under the system's temporary folder, removed with everything in it
// when this goes (a folder made read-only meanwhile is opened up again first). Each one has
// a name of its own, so parallel processes never share one.
class ScratchFolder {
  public:
    // `prefix` "rollway-render" gives a folder such as /tmp/rollway-render-Ab12Cd. Throws
    // std::runtime_error when no folder can be made.
    explicit ScratchFolder(std::string_view prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Leaves the folder and what is in it in place when this goes (a failed test's files,
    // for a look afterwards).
    void keep() { keep_ = true; }

  private:
    std::filesystem::path path_;
    bool keep_ = false;
};

}  // namespace eng
