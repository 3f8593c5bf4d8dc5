#pragma once

#include <functional>
#include <mutex>
#include <utility>

namespace qhn::device_utility {

// The page that a device library callback reaches. The library's callbacks carry no context
// and may come on any thread, so a page that receives them keeps one process-wide target:
// the callback posts its work to the page's UI thread through it, without waiting, and never
// touches a control itself. The page attaches when its window is made and detaches before it
// goes, so a late callback finds no page.
template <typename Page>
class CallbackTarget {
  public:
    void Attach(Page& page) {
        std::lock_guard<std::mutex> lock(mutex_);
        page_ = &page;
    }
    void Detach(const Page& page) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (page_ == &page) page_ = nullptr;
    }
    // Runs work(page) later on the page's UI thread; callable from any thread. Dropped when no
    // page is attached or the page's window is gone before it runs.
    void Post(std::function<void(Page&)> work) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (page_ == nullptr) return;
        Page* page = page_;
        page->PostCall([page, work = std::move(work)] { work(*page); });
    }

  private:
    std::mutex mutex_;
    Page* page_ = nullptr;
};

}  // namespace qhn::device_utility
