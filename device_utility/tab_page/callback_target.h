#pragma once

#include <mutex>
#include <utility>

namespace qhn::device_utility {

// The page that a device library callback reaches. The library's callbacks carry no context
// and may come on any thread at any rate, so a page that receives them keeps one process-wide
// target. A callback merges what it brings into the target's pending batch under a short lock:
// bounded work and no allocation, whatever the rate. The first arrival after the page took the
// last batch posts one call to the page's UI thread, which takes everything that arrived
// meanwhile and hands it to Page::ApplyCallbacks(Batch) at once: one UI turn's work per batch,
// not one per callback. The page attaches when its window is made and detaches before it goes,
// so a late callback finds no page.
template <typename Page, typename Batch>
class CallbackTarget {
  public:
    void Attach(Page& page) {
        std::lock_guard<std::mutex> lock(mutex_);
        page_ = &page;
        batch_ = Batch{};
        posted_ = false;
    }
    void Detach(const Page& page) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (page_ != &page) return;
        page_ = nullptr;
        batch_ = Batch{};
        posted_ = false;
    }
    // Callable from any thread: merge(Batch&) adds what one callback brings. Dropped when no
    // page is attached.
    template <typename Merge>
    void Deliver(Merge&& merge) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (page_ == nullptr) return;
        merge(batch_);
        if (posted_) return;
        posted_ = true;
        Page* page = page_;
        // Dropped by the framework when the page's window is gone before it runs.
        page->PostCall([this, page] { page->ApplyCallbacks(Take()); });
    }

  private:
    Batch Take() {
        std::lock_guard<std::mutex> lock(mutex_);
        posted_ = false;
        return std::exchange(batch_, Batch{});
    }

    std::mutex mutex_;
    Page* page_ = nullptr;
    Batch batch_{};
    bool posted_ = false;  // a call to take the batch is on its way to the UI thread
};

}  // namespace qhn::device_utility
