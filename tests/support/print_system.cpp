/*
 * Runs a private CUPS scheduler for the print tests, with its configuration, spool, logs and
 * socket in one temporary folder. start() builds the object and boot() writes the configuration,
 * forks cupsd, waits for an answer on the socket and adds the queue; a failure at any step leaves
 * the reason in why. Afterwards useForThisProcess() points the CUPS client library at the socket,
 * and jobs(), waitForJobs() and documents() read back what was printed. The destructor undoes it
 * in order: scheduler, environment, folder.
 */
#include "tests/support/print_system.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

namespace ke::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Looks in the sbin folders before PATH, because an ordinary user's PATH often lacks them. Empty
// PATH entries are skipped: "/bin::/opt" ends its entries at 4, 5 and 10, and the middle one,
// starting at 5, has no length. Returns an empty string when nothing executable is found.
std::string findProgram(const std::string& name) {
  std::vector<std::string> dirs = {"/usr/sbin", "/sbin"};
  if (const char* path = std::getenv("PATH")) {
    std::string p = path;
    for (std::size_t at = 0, end; at <= p.size(); at = end + 1) {
      end = std::min(p.find(':', at), p.size());
      if (end > at) dirs.push_back(p.substr(at, end - at));
    }
  }
  for (const std::string& d : dirs) {
    const std::string f = d + "/" + name;
    if (::access(f.c_str(), X_OK) == 0) return f;
  }
  return {};
}

// The flush is tested because a full disk may show only then, and the inner block closes the file
// before its mode is set.
bool writeFile(const std::string& path, const std::string& text, mode_t mode = 0600) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) return false;
  }
  return ::chmod(path.c_str(), mode) == 0;
}

// A connection to the scheduler's socket; null when it does not answer.
struct Connection {
  http_t* http = nullptr;
  explicit Connection(const std::string& socket) {
    // A name starting with a slash is taken as a local socket path, so the port has no effect. The
    // call blocks for at most 2000 ms.
    http = httpConnect2(socket.c_str(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1,
                        2000, nullptr);
  }
  ~Connection() {
    if (http) httpClose(http);
  }
  // Sends a request to a printer of this scheduler; true when it succeeded.
  bool send(ipp_op_t op, const std::function<void(ipp_t*)>& fill, const char* resource) const {
    if (!http) return false;
    ipp_t* request = ippNewRequest(op);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 (std::string("ipp://localhost/printers/") + PrintSystem::kQueue).c_str());
    if (fill) fill(request);
    // cupsDoRequest frees the request itself, so only the response is deleted here.
    ippDelete(cupsDoRequest(http, request, resource));
    // The successful IPP statuses run from 0 to this one, so a request also succeeds when the
    // scheduler ignored or replaced some attribute.
    return cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
  }
};

}  // namespace

std::unique_ptr<PrintSystem> PrintSystem::start(const Options& options, std::string& why) {
  std::unique_ptr<PrintSystem> system(new PrintSystem);
  // A half-started system is destroyed here, and its destructor stops whatever scheduler is
  // running and removes the folder made so far.
  if (!system->boot(options, why)) return nullptr;
  return system;
}

bool PrintSystem::boot(const Options& options, std::string& why) {
  const std::string cupsd = findProgram("cupsd");
  if (cupsd.empty()) {
    why = "no cupsd on this machine (Debian package cups-daemon)";
    return false;
  }
  std::string pattern = (fs::temp_directory_path() / "keil05-cups-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    why = "cannot make a temporary folder";
    return false;
  }
  // Set only once mkdtemp has replaced the X's in place with a unique name, so the destructor
  // never deletes a folder that was not created here.
  folder_ = pattern;
  socket_ = folder_ + "/cupsd.sock";
  std::error_code ec;
  for (const char* d : {"root", "spool/tmp", "cache", "state", "log"})
    fs::create_directories(folder_ + "/" + d, ec);
  const std::string& f = folder_;
  const bool written =
      writeFile(f + "/root/cups-files.conf",
                "ServerRoot " + f + "/root\nRequestRoot " + f + "/spool\nTempDir " + f +
                    "/spool/tmp\nCacheDir " + f + "/cache\nStateDir " + f + "/state\nAccessLog " +
                    f + "/log/access_log\nErrorLog " + f + "/log/error_log\nPageLog " + f +
                    "/log/page_log\nPrintcap " + f + "/state/printcap\nFileDevice No\n") &&
      // No sharing, no browsing, no authentication on the private socket; every job kept in
      // the history (MaxJobs 0) with its document, a failing job aborted instead of stopping
      // the queue.
      writeFile(f + "/root/cupsd.conf",
                "Listen " + socket_ +
                    "\nLogLevel info\nMaxLogSize 0\nBrowsing No\nBrowseLocalProtocols none\n"
                    "WebInterface No\nDefaultAuthType None\nErrorPolicy abort-job\nMaxJobs 0\n"
                    "PreserveJobHistory Yes\nPreserveJobFiles Yes\n"
                    "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                    "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                    "</Policy>\n");
  if (!written) {
    why = "cannot write the print system's configuration in " + folder_;
    return false;
  }

  const std::string conf = f + "/root/cupsd.conf", files = f + "/root/cups-files.conf",
                    out = f + "/log/cupsd.out";
  // With -f cupsd stays in the foreground, so the forked pid remains the scheduler's own and can
  // be waited for and signalled. The arguments are built before the fork, leaving the child only
  // system calls to make.
  const char* argv[] = {cupsd.c_str(), "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr};
  const pid_t parent = ::getpid();
  pid_t pid = ::fork();
  if (pid < 0) {
    why = "cannot start cupsd";
    return false;
  }
  if (pid == 0) {
    // The scheduler dies with the process that started it, even when that one crashes.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The death signal covers only a parent that dies after prctl. If it died earlier, the child
    // already has another parent and leaves at once.
    if (::getppid() != parent) ::_exit(127);
    const int null = ::open("/dev/null", O_RDONLY);
    const int log = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (null >= 0) ::dup2(null, 0);
    if (log >= 0) {
      ::dup2(log, 1);
      ::dup2(log, 2);
    }
    ::execv(argv[0], const_cast<char* const*>(argv));
    ::_exit(127);
  }
  pid_ = pid;

  // Ready when it answers on its socket.
  const auto until = Clock::now() + 20s;
  // Ends in one of three ways: the scheduler exits, it answers a request, or 20 s pass. On a
  // timeout pid_ stays set, so the destructor still stops the process.
  for (;;) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      // The process is already reaped, and its number may be reused; stop() must not signal it.
      pid_ = -1;
      why = "cupsd stopped at start-up: " + logTail();
      return false;
    }
    // The socket file can exist before the scheduler serves it, so a real request decides; without
    // a response the loop tries again after 20 ms.
    if (fs::exists(socket_)) {
      Connection c(socket_);
      if (c.http) {
        ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
        ipp_t* response = cupsDoRequest(c.http, request, "/");
        const bool answered = response != nullptr;
        ippDelete(response);
        if (answered) break;
      }
    }
    if (Clock::now() > until) {
      why = "cupsd did not answer within 20 s: " + logTail();
      return false;
    }
    std::this_thread::sleep_for(20ms);
  }

  // A raw queue: the document reaches the device as the program sent it, and stays in the
  // spool after the job. The device discards it: the scheduler's confinement on Debian
  // (AppArmor) lets it run devices only from the system's own folder.
  Connection c(socket_);
  const std::string device = "file:///dev/null";
  if (!c.send(
          IPP_OP_CUPS_ADD_MODIFY_PRINTER,
          [&](ipp_t* r) {
            ippAddString(r, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, device.c_str());
            ippAddString(r, IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-info", nullptr, "PDF");
            ippAddInteger(r, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
            ippAddBoolean(r, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
          },
          "/admin/")) {
    why = std::string("cannot add the PDF queue: ") + cupsLastErrorString();
    return false;
  }
  if (options.defaultQueue && !c.send(IPP_OP_CUPS_SET_DEFAULT, nullptr, "/admin/")) {
    why = std::string("cannot make the PDF queue the default: ") + cupsLastErrorString();
    return false;
  }
  return true;
}

// The scheduler stops first because it still writes into the folder. Variables that were unset
// before are unset again, not left empty, and the server is forgotten only after that, so that the
// next lookup reads the restored values. Setting KEIL05_KEEP_CUPS_DIR, even to nothing, keeps the
// folder.
PrintSystem::~PrintSystem() {
  stop();
  if (pointed_) {
    for (const auto& [name, value] : savedEnv_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
    cupsSetServer(nullptr);
  }
  if (!folder_.empty() && std::getenv("KEIL05_KEEP_CUPS_DIR") == nullptr) {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
}

void PrintSystem::stop() {
  // Besides making a second call harmless, this keeps kill() from getting 0 or -1, which would
  // signal a whole process group or every process it may reach.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  const auto until = Clock::now() + 10s;
  int status = 0;
  // waitpid gives 0 while the process runs. After 10 s it is killed and waited for without a
  // limit, so no zombie remains.
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    if (Clock::now() > until) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(10ms);
  }
  pid_ = -1;
}

void PrintSystem::useForThisProcess() {
  // Saved on the first call only; a second call would otherwise record this system's own values as
  // the ones to restore.
  if (!pointed_) {
    for (const char* name : {"CUPS_SERVER", "CUPS_SERVERROOT", "LPDEST", "PRINTER"}) {
      const char* v = std::getenv(name);
      savedEnv_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
    pointed_ = true;
  }
  ::setenv("CUPS_SERVER", socket_.c_str(), 1);
  // Client settings and user defaults come from this system's folder, not from /etc/cups.
  ::setenv("CUPS_SERVERROOT", (folder_ + "/root").c_str(), 1);
  ::unsetenv("LPDEST");
  ::unsetenv("PRINTER");
  cupsSetServer(nullptr);  // forget the server (and its connection) read before
}

// Lists the jobs of all users, finished ones included, ordered by id. An empty result means either
// no jobs or no connection.
std::vector<PrintSystem::Job> PrintSystem::jobs() const {
  std::vector<Job> out;
  Connection c(socket_);
  if (!c.http) return out;
  cups_job_t* list = nullptr;
  const int n = cupsGetJobs2(c.http, &list, nullptr, 0, CUPS_WHICHJOBS_ALL);
  for (int i = 0; i < n; ++i) {
    Job j;
    j.id = list[i].id;
    j.name = list[i].title ? list[i].title : "";
    j.state = static_cast<int>(list[i].state);
    char name[32];
    // The spool names a job's first document by its id padded to five digits: job 7 gives
    // "/d00007-001". Further documents are not looked for, and pdf stays empty when the file is
    // absent.
    std::snprintf(name, sizeof name, "/d%05d-001", j.id);
    if (fs::exists(spoolFolder() + name)) j.pdf = spoolFolder() + name;
    out.push_back(std::move(j));
  }
  cupsFreeJobs(n, list);
  std::sort(out.begin(), out.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
  return out;
}

// Waits for at least count jobs with none still pending, held, processing or stopped. Cancelled
// and aborted jobs count as settled too, so the caller must check state to know that printing
// succeeded. The list is read before the clock, so even a zero deadline gets one look.
std::optional<std::vector<PrintSystem::Job>> PrintSystem::waitForJobs(
    std::size_t count, std::chrono::milliseconds deadline) const {
  const auto until = Clock::now() + deadline;
  for (;;) {
    std::vector<Job> now = jobs();
    const bool settled = std::none_of(now.begin(), now.end(), [](const Job& j) {
      return j.state < static_cast<int>(IPP_JSTATE_CANCELED);
    });
    if (now.size() >= count && settled) return now;
    if (Clock::now() > until) return std::nullopt;
    std::this_thread::sleep_for(20ms);
  }
}

std::vector<std::string> PrintSystem::documents() const {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(spoolFolder(), ec)) {
    // Documents start with "d" in the spool; the prefix test leaves out the job control files,
    // which start with "c", and the tmp folder.
    if (e.path().filename().string().rfind('d', 0) == 0 && e.is_regular_file())
      out.push_back(e.path().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::string PrintSystem::logTail() const {
  std::string text;
  for (const char* name : {"/log/cupsd.out", "/log/error_log"}) {
    std::ifstream in(folder_ + name, std::ios::binary);
    text += std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The error log comes last, so it wins the space: with 500 characters in cupsd.out and 3000 in
  // error_log, only the last 2000 of error_log remain. A file that cannot be opened adds nothing.
  return text.size() > 2000 ? text.substr(text.size() - 2000) : text;
}

}  // namespace ke::test
