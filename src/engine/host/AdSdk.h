#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"

namespace eng {

// Settings that apply to every request the SDK makes.
struct AdRequestConfiguration {
    std::vector<std::string> test_device_ids;   // devices that only ever get test ads
    int tag_for_child_directed_treatment = -1;  // -1 unspecified, 0 no, 1 yes
    std::string max_ad_content_rating;          // empty: the SDK's default
    bool operator==(const AdRequestConfiguration&) const = default;
};

// One ad request; `extras` are the network's extra parameters ("npa" = "1", ...).
struct AdRequest {
    std::map<std::string, std::string> extras;
    bool operator==(const AdRequest&) const = default;
};

// What an interstitial reports. Every event arrives on the frame thread.
struct InterstitialEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& reason)> failed_to_load;
    std::function<void()> opening;
    std::function<void()> closed;
};

// A full-screen ad for one ad unit. After destroy() it reports nothing more.
class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual void set_events(InterstitialEvents events) = 0;
    virtual void load(const AdRequest& request) = 0;
    virtual bool is_loaded() const = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;
};

// The advertising SDK. Real SDKs call back from threads of their own; every callback is
// queued here and run in begin_frame, so the game sees them between frame steps like any
// other event.
class AdSdk : public Subsystem {
  public:
    // Starts the SDK; `on_complete` runs once it is ready (again for every call).
    virtual void start(std::function<void()> on_complete) = 0;
    virtual AdRequestConfiguration request_configuration() const = 0;
    virtual void set_request_configuration(const AdRequestConfiguration& config) = 0;
    virtual std::unique_ptr<InterstitialAd> create_interstitial(const std::string& ad_unit_id) = 0;

    void begin_frame() override { deliver_events(); }

    // Queues `event` for the frame thread; safe to call from any thread.
    void post_event(std::function<void()> event);
    void deliver_events();
    size_t pending_events() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

// Shared by the interstitials of the engine's own SDKs: events go through the SDK's queue
// and are dropped once the ad is destroyed (or its object gone).
class QueuedInterstitial : public InterstitialAd {
  public:
    explicit QueuedInterstitial(AdSdk& sdk) : sdk_(sdk) {}
    ~QueuedInterstitial() override { *alive_ = false; }
    void set_events(InterstitialEvents events) override { events_ = std::move(events); }
    void destroy() override { *alive_ = false; }
    bool destroyed() const { return !*alive_; }

  protected:
    enum class Event { Loaded, FailedToLoad, Opening, Closed };
    // Expires with the object; reads false once destroyed.
    std::weak_ptr<bool> alive_token() const { return alive_; }
    // Runs `before` and then the event handler on the frame thread, unless destroyed.
    void emit(Event event, std::string reason = {}, std::function<void()> before = {});

  private:
    AdSdk& sdk_;
    InterstitialEvents events_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace eng
