#pragma once
// A report control for tests: it records every call as one line of text, answers the
// subreport questions from a table by template file name, gives scripted page counts and
// throws a scripted error at a chosen run. The password is kept apart, never in the log.

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/report/report_control.h"

class RecordingReport final : public ke::report::ReportControl {
 public:
  void reset() override { log("reset"); }
  void setTemplate(const std::string& path) override;
  void setDataFile(int slot, const std::string& path) override;
  void setFormula(int slot, const std::string& text) override;
  void setPassword(const std::string& text) override;
  void setSelection(const std::string& formula) override;
  int subreportCount() override;
  std::string subreportName(int index) override;
  void selectSubreport(const std::string& name) override;
  void setDestination(int destination) override;
  void setPrintFileName(const std::string& path) override;
  void setOption16(int value) override;
  void run() override;
  int pageCount() const override { return pages_; }
  void setCancelCheck(std::function<bool()> cancelled) override {
    cancelled_ = std::move(cancelled);
  }

  // Subreport names of a template, by its file name.
  std::map<std::string, std::vector<std::string>> subreports;
  // Page counts of the next runs (1 when the queue is empty).
  std::deque<int> pages;
  // Run number (1-based) that throws, and its error number.
  int failAtRun = 0;
  int failWith = 0;

  std::vector<std::string> calls;
  std::vector<std::string> passwords;
  int runs = 0;

 private:
  void log(const std::string& line) {
    calls.push_back(target_.empty() ? line : "  [" + target_ + "] " + line);
  }
  std::string template_;
  std::string target_;
  int pages_ = 0;
  std::function<bool()> cancelled_;
};
