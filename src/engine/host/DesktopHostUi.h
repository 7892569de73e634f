#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// What the desktop host shows the player: the consent question, a file chooser, a short
// notice, and the window's minimise. Implemented with the engine's UI controls; tests use
// a fake.
class DesktopHostUi {
  public:
    virtual ~DesktopHostUi() = default;

    // `answer(true)` for personalised ads, `answer(false)` for non-personalised ones.
    virtual void ask_consent(std::function<void(bool personalised)> answer) = 0;
    // Takes the question away without an answer (a consent reset while it is open).
    virtual void close_consent() = 0;
    // `chosen` gets the index into `entries`, or none for Cancel.
    virtual void choose_file(const std::string& title, const std::vector<std::string>& entries,
                             std::function<void(std::optional<size_t>)> chosen) = 0;
    virtual void show_notice(const std::string& text) = 0;
    virtual void minimise_window() = 0;
};

}  // namespace eng
