/*
 * Asks whether the data are local or in a network folder and records the answer. The option
 * buttons switch the folder box and its search button on or off, and the search runs a replaceable
 * chooser that hands its result back through ModVar::gsRutaElegida. That variable serves twice:
 * first as the chooser's return value, then as the dialog's own answer, which Boton_Click sets on
 * accepting and empties on cancelling. A network answer without a folder, or with one too long to
 * store, keeps the dialog open.
 */
#include "app/shell/frm_ubi_fich.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <initializer_list>

#include "app/shell/frm_bu_fic.h"
#include "app/shell/messages.h"
#include "app/shell/mod_idioma.h"
#include "app/shell/mod_ini.h"
#include "app/shell/module_state.h"
#include "app/shell/qt_mensaje.h"
#include "platform/widgets/hourglass.h"
#include "platform/widgets/title_strip.h"
#include "platform/widgets/twips.h"

namespace ke::shell {
namespace {

// Captions (string table numbers).
constexpr int kLocal = 59;  // "LOCAL: Seleccione esta opción cuando los datos …"
constexpr int kRed = 60;  // "RED: Seleccione esta opción cuando su equipo se encuentre en RED …"
constexpr int kCarpeta = 61;               // "Ubicación de los datos:"
constexpr int kRutaDemasiadoLarga = 5150;  // "La ruta de la carpeta es demasiado larga …"
constexpr std::array kTextos = {kLocal,
                                kRed,
                                kCarpeta,
                                kRutaDemasiadoLarga,
                                texts::kTituloIncorrectos,
                                texts::kAceptarMinusculas,
                                texts::kCancelarMinusculas};

// The option texts are long; a smaller type keeps them whole on their line, and the whole
// dialog takes that one type, so that no text stands in another size.
void fitOnOneLine(QWidget* dialog, std::initializer_list<QAbstractButton*> options) {
  // The first option's font is the starting size for all, so the list must not be empty. The
  // lambda holds the font by reference and therefore measures each smaller size the loop tries.
  QFont font = (*options.begin())->font();
  auto fits = [&font](QAbstractButton* b) {
    const int room = b->width() - b->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) - 12;
    return QFontMetrics(font).horizontalAdvance(b->text()) <= room;
  };
  // Shrinks in half-point steps until both texts fit or the size is down to 6.5. From 8 points,
  // for instance, it tries 7.5, 7 and 6.5 and then stops, even if a text is still too wide.
  while (!std::all_of(options.begin(), options.end(), fits) && font.pointSizeF() > 6.5) {
    font.setPointSizeF(font.pointSizeF() - 0.5);
  }
  for (QWidget* w : dialog->findChildren<QWidget*>()) {
    if (qobject_cast<ke::ui::BarraPW2*>(w) || qobject_cast<ke::ui::BarraPW2*>(w->parentWidget())) {
      continue;  // the title strip keeps its own larger type
    }
    // Only the size is replaced; each widget keeps its own family and weight.
    QFont own = w->font();
    own.setPointSizeF(font.pointSizeF());
    w->setFont(own);
  }
  // The tooltip gives the full text where even the smallest size leaves it cut.
  for (QAbstractButton* b : options) b->setToolTip(b->text());
}

void writeParametro(const char* key, const std::string& value) {
  ModIni::Graba_Ini("Parametros", key, value, ModVar::gsFicheroIni);  // result not used
}

}  // namespace

FrmUbiFich::FrmUbiFich(QWidget* parent) : DialogoModal(parent) {
  setObjectName(QStringLiteral("FrmUbiFich"));
  setWindowTitle(QString());
  setFixedSize(twipsRect(0, 0, 10785, 3600).size());

  BarraPW21 =
      creaControl<ke::ui::BarraPW2>(this, QStringLiteral("BarraPW21"), 120, 120, 10575, 240);
  BarraPW21->setTitleFont(10, false);
  BarraPW21->setTitulo(QStringLiteral(
      "Configuración de la ubicación de los archivos de la aplicación de solicitudes."));

  auto* frame = creaControl<QGroupBox>(this, QStringLiteral("Frame1"), 120, 360, 10575, 2175);

  for (int i = 0; i < 2; ++i) {
    NETCONFIG[i] = creaControl<QRadioButton>(frame, elemento("NETCONFIG", i), 480,
                                             i == 0 ? 240 : 840, 9855, 375);
    // clicked is emitted for user action, not for setChecked, so the preselection below does not
    // run the handler while UBICA and Buscar do not exist yet. The constructor calls
    // NETCONFIG_Click itself once everything is built.
    connect(NETCONFIG[i], &QRadioButton::clicked, this, [this] { NETCONFIG_Click(); });
  }
  NETCONFIG[0]->setChecked(true);

  Etiqueta0 = creaControl<QLabel>(frame, QStringLiteral("Etiqueta_0"), 720, 1320, 2055, 375);
  Etiqueta0->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  UBICA = creaCaja(frame, QStringLiteral("UBICA"), 720, 1560, 9015, 375,
                   {.colorFoco = false, .bloqueada = true});

  Buscar = creaControl<QPushButton>(frame, QStringLiteral("Buscar"), 9840, 1440, 495, 495);
  Buscar->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  // Without this, Enter could open the folder search, as push buttons in a dialog are
  // auto-default.
  Buscar->setAutoDefault(false);
  connect(Buscar, &QPushButton::clicked, this, [this] { Buscar_Click(); });

  for (int i = 0; i < 2; ++i) {
    Boton[i] = botonGrafico(this, elemento("Boton", i), i == 0 ? 3120 : 5880, 2640, 1815, 855);
    connect(Boton[i], &QAbstractButton::clicked, this, [this, i] { Boton_Click(i); });
  }

  chooser_ = [this] { showFrmBuFic(this); };

  // Form_Load
  Inicializa_Formulario();
  NETCONFIG_Click();
}

void FrmUbiFich::Inicializa_Formulario() {
  initShellResources();
  NETCONFIG[0]->setText(texto(kLocal));
  NETCONFIG[1]->setText(texto(kRed));
  // Must follow the two setText calls, because it measures the captions, and needs the other
  // controls created, because it resizes their type as well.
  fitOnOneLine(this, {NETCONFIG[0], NETCONFIG[1]});
  Etiqueta0->setText(texto(kCarpeta));
  Boton[0]->setText(texto(texts::kAceptarMinusculas));
  Boton[0]->setIcon(resourceIcon("ACEPTAR"));
  Boton[1]->setText(texto(texts::kCancelarMinusculas));
  Boton[1]->setIcon(resourceIcon("CANCELAR"));
}

// Brings the folder box and search button into line with the chosen option. Going back to local
// also clears the path, so a user who returns to network has to pick the folder again.
void FrmUbiFich::NETCONFIG_Click() {
  QPalette palette = UBICA->palette();
  if (NETCONFIG[1]->isChecked()) {
    UBICA->setEnabled(true);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    Buscar->setEnabled(true);
  } else {
    UBICA->clear();
    // The box takes the window's background colour to look inactive.
    palette.setColor(QPalette::Base, QApplication::palette().color(QPalette::Window));
    UBICA->setEnabled(false);
    Buscar->setEnabled(false);
  }
  UBICA->setPalette(palette);
}

void FrmUbiFich::Buscar_Click() {
  ModVar::gsProceso = "UBICAR";
  // Emptied first so that an earlier value is not taken for a new choice. If the chooser ends
  // without a folder, the path already in UBICA stays. The result is read straight after the call,
  // so a replacement chooser must not return before the user has finished.
  ModVar::gsRutaElegida.clear();
  if (chooser_) chooser_();
  if (!ModVar::gsRutaElegida.empty()) {
    ke::ui::Hourglass hourglass;
    UBICA->setText(QString::fromStdString(ModVar::gsRutaElegida));
  }
}

void FrmUbiFich::Boton_Click(int index) {
  if (index == 0) {
    if (NETCONFIG[0]->isChecked()) {
      ModVar::gsRutaElegida = "L";
      // For local data only this key is written; UBICA and UBIDISK are left as they are in the
      // file.
      writeParametro("NETCONFIG", "L");
      terminar(QDialog::Accepted);
    } else if (tieneTexto(UBICA->text())) {
      // The folder already ends in "/", so "/srv/datos/" gives "/srv/datos/DISK/". The check uses
      // this longer value, the longest one written, and comes before any write, so a refused path
      // changes nothing in the file.
      const std::string folder = UBICA->text().toStdString();
      // A path the configuration file cannot hold whole would be cut when read back.
      if (!ModIni::Valor_Legible(folder + "DISK/")) {
        showTextMessage(texts::kTituloIncorrectos, kRutaDemasiadoLarga, kMensajeError,
                        kBotonesAceptar);
        UBICA->setFocus();
        return;
      }
      ModVar::gsRutaElegida = folder;
      writeParametro("NETCONFIG", "R");
      writeParametro("UBICA", folder);
      writeParametro("UBIDISK", folder + "DISK/");
      terminar(QDialog::Accepted);
    } else {
      // Network was chosen but no folder picked: nothing is written and the dialog stays open.
      UBICA->setFocus();
    }
  } else if (index == 1) {
    // A folder search may have left a path here, which the caller would otherwise take for an
    // accepted answer.
    ModVar::gsRutaElegida.clear();
    terminar(QDialog::Rejected);
  }
}

std::span<const int> FrmUbiFich::textos() { return kTextos; }

// Returns only when the dialog has closed, so the caller can read the answer at once. Without an
// owner the active window becomes the parent.
void showDataLocationDialog(QWidget* owner) {
  FrmUbiFich dialog(owner ? owner : QApplication::activeWindow());
  dialog.exec();
}

}  // namespace ke::shell
