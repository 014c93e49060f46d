/*
 * Stands in for a report control by logging calls and replaying scripted answers. setTemplate
 * picks the table entry that answers the subreport questions, selectSubreport sets the prefix of
 * the log lines that follow, and run uses up the scripted page counts and failure.
 */
#include "tests/export/support/recording_report.h"

#include <filesystem>

void RecordingReport::setTemplate(const std::string& path) {
  template_ = std::filesystem::path(path).filename().string();
  // Cleared before logging, so that the template line and those after it carry no subreport
  // prefix.
  target_.clear();
  log("template " + path);
}
void RecordingReport::setDataFile(int slot, const std::string& path) {
  log("data " + std::to_string(slot) + " " + path);
}
void RecordingReport::setFormula(int slot, const std::string& text) {
  log("formula " + std::to_string(slot) + " " + text);
}
void RecordingReport::setPassword(const std::string& text) {
  passwords.push_back(text);
  log("password");
}
void RecordingReport::setSelection(const std::string& formula) { log("selection " + formula); }
int RecordingReport::subreportCount() {
  log("subreports");
  // A template absent from the table gets an empty entry and so counts 0.
  return static_cast<int>(subreports[template_].size());
}
std::string RecordingReport::subreportName(int index) {
  // at() throws std::out_of_range for an index outside the list.
  return subreports[template_].at(static_cast<std::size_t>(index));
}
void RecordingReport::selectSubreport(const std::string& name) { target_ = name; }
void RecordingReport::setDestination(int destination) {
  log("destination " + std::to_string(destination));
}
void RecordingReport::setPrintFileName(const std::string& path) { log("printfile " + path); }
void RecordingReport::setOption16(int value) { log("option16 " + std::to_string(value)); }
void RecordingReport::run() {
  ++runs;
  log("run");
  // A failing run is already counted and logged, but takes no page count from the queue. As runs
  // is at least 1 here, failAtRun = 0 means no failure.
  if (runs == failAtRun) throw ke::report::ReportError(failWith, "error de prueba");
  pages_ = 1;
  if (!pages.empty()) {
    pages_ = pages.front();
    pages.pop_front();
  }
}
