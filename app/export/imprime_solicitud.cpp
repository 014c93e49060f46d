// The printing of the application from the export dialog: the program's report engine, a
// progress dialog whose Cancel stops the run in progress, and the plain boxes of the print.

#include "app/export/imprime_solicitud.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProgressDialog>

#include "app/export/export_texts.h"
#include "app/export/impresion.h"
#include "app/shell/page_kit.h"
#include "platform/report/report_control.h"
#include "platform/widgets/message_dialog.h"

namespace ke::exporting {
namespace {

constexpr int kEtiquetaPreparando = 452;            // "Preparando el impreso %1 (%2 de %3)..."
constexpr int kEtiquetaImprimiendo = 453;           // "Imprimiendo el impreso %1 (%2 de %3)..."
constexpr int kEtiquetaImprimiendoSinCuenta = 454;  // "Imprimiendo el impreso %1..."
constexpr int kEtiquetaInicio = 451;                // "Preparando la impresión..."

// The progress dialog lives only while the print runs: finish() destroys it, so that no
// message of the print can open beneath it and no timer of the dialog shows it again later.
class ProgressDialog final : public PrintProgress {
 public:
  explicit ProgressDialog(QWidget* owner) : owner_(owner), dialog_(new QProgressDialog(owner)) {
    dialog_->setWindowTitle(ke::shell::texto(texts::kTituloImpresionSolicitud));
    dialog_->setLabelText(ke::shell::texto(kEtiquetaInicio));
    dialog_->setCancelButtonText(ke::shell::texto(texts::kCancelarMinusculas));
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(400);
    dialog_->setMinimumWidth(420);
    dialog_->setRange(0, 0);
    dialog_->setValue(0);
  }
  ~ProgressDialog() override { finish(); }

  void setTotal(int runs) override {
    total_ = runs;
    if (dialog_) dialog_->setRange(0, runs);
  }

  // Until the print knows how many runs it makes, the bar only shows that it is busy and the
  // label names the form without a count.
  void advance(int report, bool preparing) override {
    ++done_;
    if (!dialog_) return;
    const QString form = QString::number(report);
    if (total_ > 0) {
      dialog_->setLabelText(
          ke::shell::texto(preparing ? kEtiquetaPreparando : kEtiquetaImprimiendo,
                           {form, QString::number(done_), QString::number(total_)}));
      dialog_->setValue(done_ - 1);
    } else {
      dialog_->setLabelText(ke::shell::texto(kEtiquetaImprimiendoSinCuenta, {form}));
      dialog_->setValue(0);
    }
    look();
  }

  // Asked before every run and for every row and page. The events are looked at every time:
  // a click on Cancelar waits in the event queue until then, and a run that started after the
  // click must stop at its first row or page, not print whole.
  bool cancelled() override {
    if (dialog_) look();
    return cancelled_;
  }

  void finish() override {
    if (!dialog_) return;
    cancelled_ = cancelled_ || dialog_->wasCanceled();
    delete dialog_.data();
    if (owner_) owner_->activateWindow();
  }

 private:
  void look() {
    QCoreApplication::processEvents();
    if (dialog_ && dialog_->wasCanceled()) cancelled_ = true;
  }

  QPointer<QWidget> owner_;
  QPointer<QProgressDialog> dialog_;  // owned; a child of owner_ for its place on screen
  int done_ = 0;
  int total_ = 0;  // 0 while not known
  bool cancelled_ = false;
};

}  // namespace

void Imprime_Solicitud(QWidget* owner) {
  std::unique_ptr<ke::report::ReportControl> engine = ke::report::makeReportEngine();
  ProgressDialog progress(owner);
  PrintServices services;
  services.engine = engine.get();
  services.progress = &progress;
  services.plainBox = [owner](const std::string& title, const std::string& text) {
    ke::ui::MessageDialog::ask(owner, QString::fromStdString(title), QString::fromStdString(text),
                               ke::ui::MessageDialog::Warning, ke::ui::MessageDialog::Acknowledge,
                               {ke::shell::texto(texts::kAceptarMinusculas), {}, {}});
  };
  Imprime_Solicitud(services);
}

}  // namespace ke::exporting
