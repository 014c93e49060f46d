/*
 * Turns signals into an ordinary call on the event loop: the handler writes a byte into a pipe, a
 * socket notifier wakes, and readPipe calls onEnd_. A session ending calls onEnd_ directly.
 */
#include "app/shell/qt_end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>

namespace ke::shell {
namespace {

constexpr std::array kSignals = {SIGTERM, SIGHUP, SIGINT};

// At file level because a signal handler receives no object, hence one EndRequests at a time.
int pipeFds[2] = {-1, -1};
struct sigaction earlier[kSignals.size()];

void onSignal(int number) {
  // Only what is safe in a signal handler: one byte into the pipe, errno kept.
  const int saved = errno;
  const char byte = static_cast<char>(number);
  [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], &byte, 1);
  errno = saved;
}

}  // namespace

EndRequests::EndRequests(std::function<void()> onEnd, QObject* parent)
    : QObject(parent), onEnd_(std::move(onEnd)) {
  // Non-blocking at both ends: a full pipe cannot stall the handler, and readPipe's loop ends once
  // the pipe is empty.
  if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { readPipe(); });
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &sa, &earlier[i]);
  // The session ending: Qt would close the windows, which the main window refuses.
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
      if (onEnd_) onEnd_();
    });
  }
}

EndRequests::~EndRequests() {
  if (!notifier_) return;
  // The earlier handlers return before the pipe closes, so no late signal writes to a closed
  // descriptor.
  for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &earlier[i], nullptr);
  delete notifier_;
  ::close(pipeFds[0]);
  ::close(pipeFds[1]);
  pipeFds[0] = pipeFds[1] = -1;
}

void EndRequests::readPipe() {
  char bytes[64];
  // Signals that arrive together are drained together and make one call.
  bool any = false;
  while (::read(pipeFds[0], bytes, sizeof bytes) > 0) any = true;
  if (any && onEnd_) onEnd_();
}

}  // namespace ke::shell
