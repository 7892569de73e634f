#pragma once

#include <functional>

namespace eng {
class Engine;
}

namespace game {

// The game's one way to the advertising SDK: starts it, builds the ad request from the
// stored privacy consent, keeps one interstitial loaded and shows it unless the cool-down
// after the last one is running. Callers hear back through one-shot handlers, each called
// at most once.
//
// The wrapper is class-level, as the game has one ad service; its state lives with the
// engine passed in, so it ends with that engine (tests build many).
class AdMob {
  public:
    using Handler = std::function<void(bool)>;

    // `handler` is told once whether an interstitial is ready (true, also when the
    // cool-down makes one unnecessary) or loading failed (false).
    static void Start(eng::Engine& engine, Handler handler);
    // Gives up waiting: a loading handler still set hears false.
    static void Timeout(eng::Engine& engine);
    // Shows the loaded interstitial; `handler` (may be empty) hears true when it closes,
    // true at once during the cool-down (nothing shown), false at once when nothing is
    // loaded (and a new load starts).
    static void ShowInterstitial(eng::Engine& engine, Handler handler);
    // Forgets the consent (stored 0), tells the host, and goes back to "Openning", which
    // asks again.
    static void ConsentReset(eng::Engine& engine);
    // Releases the banner. No screen asks for one, so there is never one held.
    static void DeleteBanner(eng::Engine& engine);

  private:
    struct State;
    static State& state(eng::Engine& engine);
    static void StartCompleted(eng::Engine& engine);
    static void RequestBuild(State& s);
    static void RequestInterstitial(eng::Engine& engine, State& s);
    static void LoadInterstitial(State& s);
    static void HandleOnAdLoaded(State& s);
    static void HandleOnAdFailedToLoad(State& s);
    static void HandleOnAdOpened(State& s);
    static void HandleOnAdClosed(State& s);
};

}  // namespace game
