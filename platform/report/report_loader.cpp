#include "platform/report/report_loader.h"

#include <utility>

namespace ke::report {
namespace {

// Forwards every call to the engine of the library, made at the first call that needs it. The
// print sets its cancel check before anything else, outside its error handling, so that one is
// kept until the engine exists; a library that cannot be loaded then fails the print's first
// real call as a ReportError, which the print reports like any other.
class LoadedEngine final : public ReportControl {
 public:
  explicit LoadedEngine(const ke::com::ComponentLibrary& library) : library_(library) {}

  void reset() override { engine().reset(); }
  void setTemplate(const std::string& path) override { engine().setTemplate(path); }
  void setDataFile(int slot, const std::string& path) override { engine().setDataFile(slot, path); }
  void setFormula(int slot, const std::string& text) override { engine().setFormula(slot, text); }
  void setPassword(const std::string& text) override { engine().setPassword(text); }
  void setSelection(const std::string& formula) override { engine().setSelection(formula); }
  int subreportCount() override { return engine().subreportCount(); }
  std::string subreportName(int index) override { return engine().subreportName(index); }
  void selectSubreport(const std::string& name) override { engine().selectSubreport(name); }
  void setDestination(int destination) override { engine().setDestination(destination); }
  void setPrintFileName(const std::string& path) override { engine().setPrintFileName(path); }
  void setOption16(int value) override { engine().setOption16(value); }
  void run() override { engine().run(); }
  int pageCount() const override { return engine_ ? engine_->pageCount() : 0; }
  void setCancelCheck(std::function<bool()> cancelled) override {
    if (engine_)
      engine_->setCancelCheck(std::move(cancelled));
    else
      cancelled_ = std::move(cancelled);
  }

 private:
  ReportControl& engine() {
    if (!engine_) {
      try {
        engine_ = ke::com::create<ReportControl>(library_, CLSID_ReportEngine);
      } catch (const ke::ado::Error& e) {
        throw ReportError(KEIL05LIB::kClassNotRegistered, e.description());
      }
      if (cancelled_) engine_->setCancelCheck(std::move(cancelled_));
    }
    return *engine_;
  }

  ke::com::ComponentLibrary library_;
  std::unique_ptr<ReportControl> engine_;
  std::function<bool()> cancelled_;
};

}  // namespace

std::unique_ptr<ReportControl> loadReportEngine(const ke::com::ComponentLibrary& library) {
  return std::make_unique<LoadedEngine>(library);
}

std::unique_ptr<ReportControl> makeReportEngine() {
  return loadReportEngine({kLibraryFile, kLibraryEnvironment, kFactorySymbol});
}

}  // namespace ke::report
