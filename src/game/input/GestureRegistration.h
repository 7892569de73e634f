#pragma once

namespace eng {
class Node;
}

namespace game {

class InputGesture;
class InputGestureManager;

// A scene controller's place among the dispatcher's handlers: registered while the
// controller is enabled, unregistered when it is disabled (if the dispatcher still exists),
// and forgotten for good when it goes, so that no dispatcher calls a controller that is gone.
class GestureRegistration {
  public:
    // `self` is the controller's node; its own scene's dispatcher is taken when the scene is
    // still being built and so not yet among the loaded ones.
    void enable(InputGesture& handler, const eng::Node& self);
    void disable(InputGesture& handler);
    void destroy(const InputGesture& handler);
    bool registered() const { return registered_; }

    static InputGestureManager* dispatcher_for(const eng::Node& self);

  private:
    bool registered_ = false;
};

}  // namespace game
