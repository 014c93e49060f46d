#include "library/event_log.h"

#include <syslog.h>

#include <mutex>

namespace KEIL05LIB {
namespace {

std::mutex sinkMutex;
EventSink& sink() {
  static EventSink s;
  return s;
}

}  // namespace

void logEvent(const std::string& title, const std::string& text) {
  EventSink current;
  {
    std::lock_guard lock(sinkMutex);
    current = sink();
  }
  if (current) {
    current(title, text);
    return;
  }
  openlog("KEIL05LIB", LOG_PID, LOG_USER);
  // The library's unattended messages all report a failure: they go out as errors.
  syslog(LOG_ERR, "%s: %s", title.c_str(), text.c_str());
  closelog();
}

EventSink setEventSink(EventSink s) {
  std::lock_guard lock(sinkMutex);
  EventSink old = std::move(sink());
  sink() = std::move(s);
  return old;
}

}  // namespace KEIL05LIB
