/*
 * Builds a fixed-size modal dialog and hands its outcome back through ModVar strings instead of a
 * return value. showFrmTiEnv presets the choice to "-1" and then constructs the dialog, whose
 * constructor calls Prepara_Envio before anything is on screen. Boton_Click later overwrites the
 * choice and ends the dialog. Callers therefore read gsTipoEnvio once showFrmTiEnv has returned.
 */
#include "app/export/frm_ti_env.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <array>
#include <ctime>

#include "app/export/exportacion.h"
#include "app/shell/module_state.h"
#include "app/shell/qt_mensaje.h"
#include "platform/widgets/hourglass.h"
#include "platform/widgets/twips.h"

namespace ke::exporting {
namespace {

using ke::shell::place;
using ke::shell::texto;

constexpr int kDisquete = 445;  // "Generar la solicitud en un disquete para entregar …"
constexpr int kCarpeta = 446;   // "Generar la solicitud en una ubicación del disco duro …"
constexpr std::array kTextos = {kDisquete, kCarpeta, texts::kAceptarMinusculas,
                                texts::kCancelarMinusculas};

}  // namespace

// The span only points at kTextos, which has static storage, so it stays valid after the call.
std::span<const int> FrmTiEnv::textos() { return kTextos; }

FrmTiEnv::FrmTiEnv(QWidget* parent) : DialogoModal(parent) {
  setObjectName(QString::fromLatin1(ke::shell::paginas::kFrmTiEnv.texto()));
  setWindowTitle(QString());
  setFixedSize(ke::ui::twipsToPixels(7935), ke::ui::twipsToPixels(3555));
  ke::shell::initShellResources();

  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  place(frame, 120, 60, 7695, 2535);

  const char* icons[2] = {"EDIFICIO", "ENVIO"};
  const int top[2] = {180, 960};
  // Shares its name with the namespace texts; the texts::k... names further down still resolve
  // because lookup before :: ignores variables.
  const int texts[2] = {kDisquete, kCarpeta};
  for (int i = 0; i < 2; ++i) {
    auto* icon = new QLabel(frame);
    icon->setObjectName(QStringLiteral("Imagen_%1").arg(i));
    place(icon, 180, top[i], 480, 480);
    icon->setPixmap(ke::shell::resourceIcon(icons[i]).pixmap(ke::ui::twipsToPixels(480)));
    // Both radio buttons need the same parent: Qt makes siblings exclusive, so checking one clears
    // the other.
    TipoGen[i] = new QRadioButton(frame);
    TipoGen[i]->setObjectName(QStringLiteral("TipoGen_%1").arg(i));
    // The extra 120 brings the button to about the icon's middle: for i = 0 it spans 300 to 555
    // beside an icon spanning 180 to 660.
    place(TipoGen[i], 780, top[i] + 120, 300, 255);
    connect(TipoGen[i], &QRadioButton::clicked, this, [this, i] { TipoGen_Click(i); });
    TipoGenTexto[i] = new QLabel(frame);
    TipoGenTexto[i]->setObjectName(QStringLiteral("TipoGenTexto_%1").arg(i));
    place(TipoGenTexto[i], 1080, top[i], 6495, 555);
    TipoGenTexto[i]->setWordWrap(true);
    TipoGenTexto[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    TipoGenTexto[i]->setText(texto(texts[i]));
    // A QLabel has no clicked signal, so eventFilter passes clicks on the text to the button.
    TipoGenTexto[i]->installEventFilter(this);
    // The button itself carries no text; this gives assistive tools a name for it.
    TipoGen[i]->setAccessibleName(TipoGenTexto[i]->text());
  }
  // setChecked does not emit clicked, so TipoGen_Click is not run here.
  TipoGen[1]->setChecked(true);

  Etiqueta[0] = new QLabel(frame);
  Etiqueta[0]->setObjectName(QStringLiteral("Etiqueta_0"));
  // Taller than its design (795): a sending folder named after a long entity name takes four
  // lines.
  place(Etiqueta[0], 1080, 1530, 6495, 960);
  Etiqueta[0]->setWordWrap(true);
  Etiqueta[0]->setFrameShape(QFrame::Box);
  // Without this the label would not paint the white Window colour set below.
  Etiqueta[0]->setAutoFillBackground(true);
  Etiqueta[0]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Etiqueta[0]->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QPalette white = Etiqueta[0]->palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::WindowText, Qt::black);
  Etiqueta[0]->setPalette(white);

  const std::pair<int, const char*> botones[2] = {{texts::kAceptarMinusculas, "ACEPTAR"},
                                                  {texts::kCancelarMinusculas, "CANCELAR"}};
  for (int i = 0; i < 2; ++i) {
    auto* boton = new QToolButton(this);
    boton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    boton->setIconSize(QSize(24, 24));
    Boton[i] = boton;
    Boton[i]->setObjectName(QStringLiteral("Boton_%1").arg(i));
    // The pair is centred: 2160 twips stay free on the left and 7935 - (4140 + 1635) = 2160 on the
    // right.
    place(Boton[i], i == 0 ? 2160 : 4140, 2670, 1635, 795);
    Boton[i]->setText(texto(botones[i].first));
    Boton[i]->setIcon(ke::shell::resourceIcon(botones[i].second));
    connect(Boton[i], &QAbstractButton::clicked, this, [this, i] { Boton_Click(i); });
  }

  // Form_Load: the export's time stamp, package name and sending folder are fixed now, even
  // when the user then cancels.
  {
    ke::ui::Hourglass hourglass;
    Prepara_Envio(std::time(nullptr));
    // Must follow Prepara_Envio, which fills both strings. They are joined with no separator, so
    // the folder has to bring its own trailing one.
    Etiqueta[0]->setText(QString::fromStdString(ModVar::gsRutaEnvio + ModVar::gsFicheroEnvio));
  }
}

void FrmTiEnv::Boton_Click(int index) {
  if (index == 0) {
    // Testing one button is enough, since exactly one of the two is checked from the constructor
    // on.
    ModVar::gsTipoEnvio = TipoGen[0]->isChecked() ? "1" : "2";
    terminar(QDialog::Accepted);
  } else if (index == 1) {
    ModVar::gsTipoEnvio = "-1";
    terminar(QDialog::Rejected);
  }
}

void FrmTiEnv::TipoGen_Click(int /*index*/) {
  // Choosing an option changes nothing else: the label keeps the folder and the file name.
}

bool FrmTiEnv::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    for (int i = 0; i < 2; ++i) {
      if (watched == TipoGenTexto[i]) {
        // click() acts like a user's click, so the exclusive check and the clicked signal both
        // happen.
        TipoGen[i]->click();
        return true;
      }
    }
  }
  return DialogoModal::eventFilter(watched, event);
}

void showFrmTiEnv(QWidget* owner) {
  // Set before the dialog exists, so any ending that bypasses Boton_Click counts as a cancel; the
  // result of exec is not used.
  ModVar::gsTipoEnvio = "-1";
  FrmTiEnv dialog(owner);
  dialog.exec();
}

}  // namespace ke::exporting
