#pragma once
// A print system of the test's own: a cupsd in a temporary folder, with its own configuration,
// spool, cache and logs, listening on a socket in that folder, and one raw queue that keeps
// every job's document (the PDF the program sent) in its spool. The system's own print
// service, if any, is left alone. Used by the printing tests and the printing benchmark.

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ke::test {

class PrintSystem {
 public:
  struct Options {
    bool defaultQueue = true;  // false: the queue exists but is nobody's default
  };
  struct Job {
    int id = 0;
    std::string name;  // the job's document name (job-name)
    int state = 0;     // IPP job state: 9 completed, 7 cancelled, 8 aborted
    std::string pdf;   // the job's document as the queue received it, empty when none
  };

  static constexpr const char* kQueue = "PDF";
  static constexpr int kCompleted = 9;  // IPP job state

  // Starts the system; on failure returns nothing and says why in `why` (for a skip).
  static std::unique_ptr<PrintSystem> start(const Options& options, std::string& why);
  ~PrintSystem();  // stops the cupsd, restores the environment, removes the folder
  PrintSystem(const PrintSystem&) = delete;
  PrintSystem& operator=(const PrintSystem&) = delete;

  // Points this process's print clients here (CUPS_SERVER, CUPS_SERVERROOT) until destroyed.
  void useForThisProcess();

  // The queue's jobs, oldest first.
  std::vector<Job> jobs() const;
  // Waits until the queue holds at least `count` jobs and none is pending or printing; the
  // jobs then, or nothing when the deadline passes first.
  std::optional<std::vector<Job>> waitForJobs(std::size_t count,
                                              std::chrono::milliseconds deadline) const;

  const std::string& folder() const { return folder_; }
  std::string spoolFolder() const { return folder_ + "/spool"; }
  // Every job document in the spool.
  std::vector<std::string> documents() const;
  // The tail of the scheduler's error log, for a failure message.
  std::string logTail() const;

 private:
  PrintSystem() = default;
  bool boot(const Options& options, std::string& why);
  void stop();

  std::string folder_, socket_;
  pid_t pid_ = -1;
  bool pointed_ = false;
  std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv_;
};

}  // namespace ke::test
