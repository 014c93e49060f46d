#pragma once
// The program's own report engine with every run written down: its template, where it went,
// the pages it gave, and for a run into a file the folder and that folder's mode at the run.

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/report/report_control.h"

namespace ke::test {

class EngineLog final : public ke::report::ReportControl {
 public:
  struct Run {
    std::string report;  // the template's file name
    int destination;
    int pages;
  };

  void reset() override {
    destination_ = ke::report::kToPrinter;
    e_->reset();
  }
  void setTemplate(const std::string& p) override {
    template_ = std::filesystem::path(p).filename().string();
    e_->setTemplate(p);
  }
  void setDataFile(int s, const std::string& p) override { e_->setDataFile(s, p); }
  void setFormula(int s, const std::string& t) override { e_->setFormula(s, t); }
  void setPassword(const std::string& t) override { e_->setPassword(t); }
  void setSelection(const std::string& f) override { e_->setSelection(f); }
  int subreportCount() override { return e_->subreportCount(); }
  std::string subreportName(int i) override { return e_->subreportName(i); }
  void selectSubreport(const std::string& n) override { e_->selectSubreport(n); }
  void setDestination(int d) override {
    destination_ = d;
    e_->setDestination(d);
  }
  void setPrintFileName(const std::string& p) override {
    printFile_ = p;
    e_->setPrintFileName(p);
  }
  void setOption16(int v) override { e_->setOption16(v); }
  void run() override {
    if (destination_ == ke::report::kToFile) {
      const std::string folder = std::filesystem::path(printFile_).parent_path().string();
      struct stat st {};
      printFolders.push_back({folder, ::stat(folder.c_str(), &st) == 0 ? st.st_mode & 07777 : 0});
    }
    e_->run();
    runs.push_back({template_, destination_, e_->pageCount()});
  }
  int pageCount() const override { return e_->pageCount(); }
  void setCancelCheck(std::function<bool()> c) override { e_->setCancelCheck(std::move(c)); }

  std::vector<Run> runs;
  std::vector<std::pair<std::string, unsigned>> printFolders;  // of each run into a file

 private:
  std::unique_ptr<ke::report::ReportControl> e_ = ke::report::makeReportEngine();
  std::string template_;
  std::string printFile_;
  int destination_ = ke::report::kToPrinter;
};

}  // namespace ke::test
