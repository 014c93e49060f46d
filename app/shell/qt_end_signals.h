#pragma once
// The requests to end that reach the program from outside: SIGTERM, SIGHUP and SIGINT, and the
// desktop session ending. Each becomes one call of the given function on the event loop, so
// that the program leaves as its exit button does and gives its project locks back. The
// signal handler itself only writes the signal's number into a pipe.

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace ke::shell {

class EndRequests : public QObject {
 public:
  // One object at a time; it puts the signals' earlier handling back when it goes.
  explicit EndRequests(std::function<void()> onEnd, QObject* parent = nullptr);
  ~EndRequests() override;
  EndRequests(const EndRequests&) = delete;
  EndRequests& operator=(const EndRequests&) = delete;

 private:
  void readPipe();
  std::function<void()> onEnd_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace ke::shell
