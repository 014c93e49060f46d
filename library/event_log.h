#pragma once
// Where the library's unattended messages go: it never shows a window. By default the
// system log (syslog, identity "KEIL05LIB"); tests install a sink of their own.

#include <functional>
#include <string>

namespace KEIL05LIB {

using EventSink = std::function<void(const std::string& title, const std::string& text)>;

void logEvent(const std::string& title, const std::string& text);
// Replaces the sink; an empty function restores the system log. Returns the previous one.
EventSink setEventSink(EventSink sink);

}  // namespace KEIL05LIB
