#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

namespace qhn::serial {

// Counts the calls inside a device so that close() from another thread can end a blocked call
// and release the device only once every call has left it.
class InFlightCalls {
  public:
    // One call inside the device for the length of its scope. ok is false when the device was
    // closed before the call came in: the call must then not touch the device.
    class Call {
      public:
        explicit Call(InFlightCalls& calls);
        ~Call();
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

        // Whether close() has begun, also after this call came in.
        bool closing() const;

        const bool ok;

      private:
        static bool enter(InFlightCalls& calls);

        InFlightCalls& calls_;
    };

    // Marks the device closed, runs wake (which ends the calls blocked inside it) and waits until
    // every call has left. True for the first close: the caller then releases the device.
    bool close(const std::function<void()>& wake);

  private:
    mutable std::mutex mutex_;
    std::condition_variable idle_;
    int inside_ = 0;
    bool closed_ = false;
};

}  // namespace qhn::serial
