#pragma once

namespace qhn::device_utility {

// The Tracker's items in the order of the page's steps: "Get" and the first showing read them
// all in this order, "Set" writes them in this order but the IMEI, which is only read.
enum class TrackerItem : int {
    kApn,
    kDns1,
    kDns2,
    kServerIp,
    kServerPort,
    kMachineName,
    kPhoneNumber,
    kTracker,
    kTrackerMode,
    kActivationTime,
    kSendPeriod,
    kAccelerationForce,
    kTiltAngle,
    kSms,
    kSmsCodingType,
    kSmsContent,
    kImei,
};

constexpr int kReadSteps = static_cast<int>(TrackerItem::kImei) + 1;
constexpr int kWriteSteps = static_cast<int>(TrackerItem::kImei);
// The item a step reads or writes.
constexpr TrackerItem ItemOfStep(int step) { return static_cast<TrackerItem>(step); }

}  // namespace qhn::device_utility
