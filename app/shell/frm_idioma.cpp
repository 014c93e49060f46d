/*
 * Lets the user pick one of two languages and puts the choice in force for the running program.
 * The constructor builds the controls with captions in the present language and marks the button
 * that matches ModVar::giIdioma. Accepting stores the choice, updates the language variables, runs
 * the callback and only then closes, while cancelling closes without touching any of them.
 */
#include "app/shell/frm_idioma.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>

#include "app/shell/module_state.h"
#include "app/shell/qt_mensaje.h"
#include "app/shell/text_ids.h"
#include "app/shell/user_language.h"

namespace ke::shell {

namespace {

// Captions (string table numbers).
constexpr int kIdiomaVentana = 108;     // "CONFIGURACION"
constexpr int kIdiomaMarco = 107;       // "Idioma"
constexpr int kIdiomaCastellano = 105;  // "Castellano"
constexpr int kIdiomaEuskera = 106;     // "Euskara"
// Holds the numbers of all captions the constructor uses; a caption added there belongs here too,
// since textos() reports this list.
constexpr std::array kTextos = {kIdiomaVentana, kIdiomaMarco,    kIdiomaCastellano,
                                kIdiomaEuskera, texts::kAceptar, texts::kCancelar};

}  // namespace

// No control box: the dialog ends through its two buttons.
FrmIdioma::FrmIdioma(QWidget* parent)
    : DialogoModal(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(texto(kIdiomaVentana));

  FrameID = new QGroupBox(texto(kIdiomaMarco), this);
  Idioma[0] = new QRadioButton(texto(kIdiomaCastellano), FrameID);
  Idioma[1] = new QRadioButton(texto(kIdiomaEuskera), FrameID);
  auto* options = new QVBoxLayout(FrameID);
  options->addWidget(Idioma[0]);
  options->addWidget(Idioma[1]);
  (ModVar::giIdioma == 1 ? Idioma[0] : Idioma[1])->setChecked(true);

  Boton[0] = new QPushButton(resourceIcon("ACEPTAR"), texto(texts::kAceptar), this);
  Boton[1] = new QPushButton(resourceIcon("CANCELAR"), texto(texts::kCancelar), this);
  Boton[0]->setDefault(true);
  connect(Boton[0], &QPushButton::clicked, this, [this] { Boton_Click(0); });
  connect(Boton[1], &QPushButton::clicked, this, [this] { Boton_Click(1); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Boton[0]);
  buttons->addWidget(Boton[1]);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FrameID);
  layout->addLayout(buttons);
  setMinimumWidth(320);
}

void FrmIdioma::Boton_Click(int index) {
  if (index == 1) {
    terminar(QDialog::Rejected);
    return;
  }
  // The two radio buttons share one parent and so exclude each other; one is checked from the
  // start, which makes "not Spanish" mean Basque, 2.
  const std::int16_t language = Idioma[0]->isChecked() ? 1 : 2;
  // The language in force changes even when it could not be stored.
  ModIdioma::Graba_Idioma(ModVar::gsUsuario, language);
  // Number and letter form a pair, 1 with "C" and 2 with "E". Both are set before the callback,
  // which reloads texts in the language in force.
  ModVar::giIdioma = language;
  ModVar::gsLetraIdioma = language == 1 ? "C" : "E";
  if (onLanguageChanged) onLanguageChanged();
  terminar(QDialog::Accepted);
}

std::span<const int> FrmIdioma::textos() { return kTextos; }

}  // namespace ke::shell
