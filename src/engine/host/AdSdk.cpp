#include "engine/host/AdSdk.h"

#include <exception>

#include "engine/log/Log.h"

namespace eng {

void AdSdk::post_event(std::function<void()> event) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(event));
}

size_t AdSdk::pending_events() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void AdSdk::deliver_events() {
    // Events posted while these run wait for the next frame, like engine messages.
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    for (auto& event : batch) {
        try {
            event();
        } catch (const std::exception& e) {
            log().error(std::string("ad event: ") + e.what());
        } catch (...) {
            log().error("ad event: unknown exception");
        }
    }
}

void QueuedInterstitial::emit(Event event, std::string reason, std::function<void()> before) {
    std::weak_ptr<bool> alive = alive_;
    // The handlers are looked up when the event runs, so handlers set after the event was
    // posted still hear it; the object may be gone by then, hence the weak flag.
    sdk_.post_event([this, alive, event, reason = std::move(reason), before = std::move(before)] {
        auto flag = alive.lock();
        if (!flag || !*flag) return;
        if (before) before();
        // A copy: the handler may destroy this ad, and with it `events_`.
        const InterstitialEvents handlers = events_;
        switch (event) {
            case Event::Loaded:
                if (handlers.loaded) handlers.loaded();
                break;
            case Event::FailedToLoad:
                if (handlers.failed_to_load) handlers.failed_to_load(reason);
                break;
            case Event::Opening:
                if (handlers.opening) handlers.opening();
                break;
            case Event::Closed:
                if (handlers.closed) handlers.closed();
                break;
        }
    });
}

}  // namespace eng
