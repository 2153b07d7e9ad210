/*
 * Answers platform questions and passes links on.
 */
#include "platform/DesktopDevice.h"

// Android is tested first because its compilers define __linux__ too.
std::string DesktopDevice::platformName() const {
#if defined(__ANDROID__)
    return "android";
#elif defined(__APPLE__)
    return "macos";
#elif defined(_WIN32)
    return "win32";
#elif defined(__linux__)
    return "linux";
#else
    return "unknown";
#endif
}

void DesktopDevice::openURL(std::string_view url) {
    // Logged even when there is no opener.
    links_.emplace_back(url);
    if (opener_)
        opener_(std::string(url));
}

bool DesktopDevice::prefersReducedMotion() const {
    // A pretended false also overrides the query.
    if (pretendedReducedMotion_)
        return *pretendedReducedMotion_;
    return reducedMotionQuery_ ? reducedMotionQuery_() : false;
}
