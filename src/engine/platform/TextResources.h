#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class ResourceNotFound : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Text resources packaged with the game, fetched by name: course scripts by their file
// name ("map4"), other assets by their path below assets/ ("shaders/lit.vert").
class TextResources {
  public:
    // The resources embedded at build time.
    TextResources();
    // Throws ResourceNotFound for an unknown name.
    std::string_view get(std::string_view name) const;
    bool has(std::string_view name) const;
    std::vector<std::string> names() const;
    // Tests add their own resources.
    void add(std::string name, std::string text);

  private:
    std::map<std::string, std::string_view, std::less<>> embedded_;
    std::map<std::string, std::string, std::less<>> added_;
};

}  // namespace eng
