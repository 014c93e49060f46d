/*
 * Lets the user walk through the folders of the mounted volumes in a modal dialog and pick a file,
 * or the folder that holds it. The start position and the user's moves go through setPath(), which
 * checks the folder, stores it in path_ and then refreshes the drive, folder and file lists from
 * it. The file list shows only names that match pattern_, which Inicializa_Formulario() sets
 * according to gsProceso. Accepting needs a selected file and writes gsRutaElegida; cancelling
 * empties it.
 */
#include "app/shell/frm_bu_fic.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <algorithm>
#include <array>

#include "app/shell/messages.h"
#include "app/shell/mod_idioma.h"
#include "app/shell/module_state.h"
#include "app/shell/qt_mensaje.h"
#include "platform/widgets/hourglass.h"

namespace ke::shell {
namespace {

// Captions and messages (string table numbers).
constexpr int kTextoImportar = 73;  // "Seleccione la unidad, el directorio y el fichero (MDB) …"
constexpr int kTextoUbicar = 74;    // "Seleccione la ubicación donde se hallan las bases de datos"
constexpr int kCarpetaIlegible = 5047;  // "No se puede leer la carpeta %1."
constexpr std::array kTextos = {kTextoImportar, kTextoUbicar, kCarpetaIlegible,
                                texts::kAceptarMinusculas, texts::kPantallaPrincipal};

// The folder where "UBICAR" starts: the root of the system's volume.
const QString kStartUbicar = QStringLiteral("/");

constexpr int kPathRole = Qt::UserRole;

// The closing slash makes prefix tests stop at a folder boundary: "/mnt/a/" is no prefix of
// "/mnt/ab/", while "/mnt/a" would be.
QString asFolder(QString path) {
  if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  return path;
}

// The folder list shows each level indented, picture and name together, so that the names
// themselves carry no padding and typing a name finds it.
constexpr int kLevelRole = Qt::UserRole + 2;
class IndentedFolders : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem indented = option;
    // An entry of level 2 starts 2 x 12 = 24 pixels further right. The right edge stays, so
    // sizeHint() asks for the same amount of extra width.
    indented.rect.adjust(kIndent * index.data(kLevelRole).toInt(), 0, 0, 0);
    QStyledItemDelegate::paint(painter, indented, index);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QStyledItemDelegate::sizeHint(option, index) +
           QSize(kIndent * index.data(kLevelRole).toInt(), 0);
  }

 private:
  static constexpr int kIndent = 12;
};

// On a Unix file system, listing a folder needs the read permission and reaching its contents the
// execute permission, so both are required. A missing path fails at isDir().
bool readableFolder(const QString& folder) {
  const QFileInfo info(folder);
  return info.isDir() && info.isReadable() && info.isExecutable();
}

}  // namespace

// A readable home folder keeps the first place, outside the sort, and the constructor opens the
// first entry before the start folder is applied. A volume mounted exactly at home is skipped, so
// that it is not listed twice.
std::vector<ChooserDrive> mountedDrives() {
  std::vector<ChooserDrive> drives;
  const QString home = asFolder(QDir::homePath());
  if (readableFolder(home)) drives.push_back({home, home});

  std::vector<ChooserDrive> volumes;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid() || !volume.isReady()) continue;
    const QString root = asFolder(volume.rootPath());
    if (!readableFolder(root) || root == home) continue;
    // Only what a user keeps files on: the root and removable or network media; never the
    // system's own mounts (/proc, /sys, /run, /boot …).
    const bool media = root == QStringLiteral("/") || root.startsWith(QStringLiteral("/media/")) ||
                       root.startsWith(QStringLiteral("/mnt/")) ||
                       root.startsWith(QStringLiteral("/run/media/"));
    if (!media) continue;
    QString label = root;
    const QString name = volume.displayName();
    // displayName() gives the root path when a volume has no name; the test keeps that path from
    // appearing twice in the label.
    if (!name.isEmpty() && name != volume.rootPath()) label += QStringLiteral(" [%1]").arg(name);
    volumes.push_back({root, label});
  }
  std::sort(volumes.begin(), volumes.end(),
            [](const ChooserDrive& a, const ChooserDrive& b) { return a.root < b.root; });
  // std::unique drops only neighbouring duplicates, so it relies on the sort above.
  volumes.erase(
      std::unique(volumes.begin(), volumes.end(),
                  [](const ChooserDrive& a, const ChooserDrive& b) { return a.root == b.root; }),
      volumes.end());
  drives.insert(drives.end(), volumes.begin(), volumes.end());
  return drives;
}

std::function<std::vector<ChooserDrive>()>& chooserDrives() {
  static std::function<std::vector<ChooserDrive>()> lister = mountedDrives;
  return lister;
}

// Turns the pattern into a regular expression that must match the whole name. "RV05*.MDB" becomes
// RV05.*\.MDB, so "rv05.mdb" and "RV05_1.MDB" match and "RV05_1.MDB.bak" does not. An empty
// pattern matches only an empty name.
bool matchesFilePattern(const QString& name, const QString& pattern) {
  QString expression;
  for (QChar c : pattern) {
    if (c == QLatin1Char('*')) {
      expression += QStringLiteral(".*");
    } else if (c == QLatin1Char('?')) {
      expression += QLatin1Char('.');
    } else {
      expression += QRegularExpression::escape(QString(c));
    }
  }
  const QRegularExpression re(
      QRegularExpression::anchoredPattern(expression),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  return re.match(name).hasMatch();
}

FrmBuFic::FrmBuFic(QWidget* parent)
    : DialogoModal(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("FrmBuFic"));
  setFixedSize(twipsRect(0, 0, 6900, 4035).size());

  Etiqueta0 = creaControl<QLabel>(this, QStringLiteral("Etiqueta_0"), 120, 0, 6615, 495);
  Etiqueta0->setWordWrap(true);
  QFont bold = Etiqueta0->font();
  bold.setBold(true);
  Etiqueta0->setFont(bold);

  UNIDAD = creaControl<QComboBox>(this, QStringLiteral("UNIDAD"), 120, 480, 3495, 315);
  UNIDAD->installEventFilter(this);

  DIRECTORIO = creaControl<QListWidget>(this, QStringLiteral("DIRECTORIO"), 120, 840, 3495, 1890);
  DIRECTORIO->setItemDelegate(new IndentedFolders(DIRECTORIO));

  FICHEROS = creaControl<QListWidget>(this, QStringLiteral("FICHEROS"), 3720, 480, 3015, 2235);
  FICHEROS->setSelectionMode(QAbstractItemView::SingleSelection);

  for (int i = 0; i < 2; ++i) {
    Boton[i] = botonGrafico(this, elemento("Boton", i), i == 0 ? 960 : 4080, 3000, 1815, 855);
    connect(Boton[i], &QAbstractButton::clicked, this, [this, i] { Boton_Click(i); });
  }

  drives_ = chooserDrives() ? chooserDrives()() : std::vector<ChooserDrive>{};
  for (const ChooserDrive& drive : drives_) UNIDAD->addItem(drive.label, drive.root);
  // Connected after the list is filled, since the first addItem() already changes the current
  // index and would run UNIDAD_Change().
  connect(UNIDAD, &QComboBox::currentIndexChanged, this, [this] { UNIDAD_Change(); });
  // Queued: opening a folder rebuilds the list whose item raised the signal.
  connect(
      DIRECTORIO, &QListWidget::itemActivated, this, [this] { DIRECTORIO_Open(); },
      Qt::QueuedConnection);

  // Where the lists stand before the start drive and folder are applied.
  if (!drives_.empty()) setPath(drives_.front().root);

  // Form_Load
  Inicializa_Formulario();
  ke::ui::hourglassReset();
}

void FrmBuFic::Inicializa_Formulario() {
  initShellResources();
  setWindowTitle(ModVar::gsLetraIdioma == "C" ? QStringLiteral("Entidades")
                                              : QStringLiteral("Entitateak"));
  // Read once here: any value other than "IMPORTAR" gives the folder mode, and a later change of
  // gsProceso does not reach this dialog.
  importar_ = ModVar::gsProceso == "IMPORTAR";
  if (importar_) {
    Boton[0]->setText(texto(texts::kAceptarMinusculas));
    Boton[1]->setText(texto(texts::kPantallaPrincipal));
    Etiqueta0->setText(texto(kTextoImportar));
    pattern_ = QStringLiteral("RV05*.MDB");
  } else {
    Boton[0]->setText(QStringLiteral("Aceptar"));
    Boton[1]->setText(QStringLiteral("Cancelar"));
    Etiqueta0->setText(texto(kTextoUbicar));
    pattern_ = QFile::decodeName(QByteArray::fromStdString(ModVar::gsBaseIL));
  }
  Boton[0]->setIcon(resourceIcon("ACEPTAR"));
  Boton[1]->setIcon(resourceIcon("CANCELAR"));

  // Start drive, then start folder; a step that cannot be taken leaves the lists as they are.
  const QString start = importar_
                            ? QFile::decodeName(QByteArray::fromStdString(ModVar::gsRutaImporta))
                            : kStartUbicar;
  if (!start.isEmpty()) {
    const int drive = driveOf(asFolder(QDir::cleanPath(start)));
    // Going to the root of the drive first provides a fallback: if the start folder is gone, that
    // root stays shown. driveOf() compares text only, so it finds the drive of a missing folder
    // too.
    if (drive >= 0) setPath(drives_[static_cast<std::size_t>(drive)].root);
    setPath(start);
  }
  // The constructor's first setPath() ran while pattern_ was still empty and so listed no files.
  // This call fills the file list even when neither start step succeeded.
  DIRECTORIO_Change();
}

// Volumes nest, so the longest root that begins the folder wins: "/media/usb/docs/" fits both "/"
// and "/media/usb/" and goes to the second, 11 characters against 1. The folder must end in "/"
// like the roots, or a volume's root would miss its own entry. Returns -1 when no root fits.
int FrmBuFic::driveOf(const QString& folder) const {
  int best = -1;
  qsizetype bestLength = -1;
  for (std::size_t i = 0; i < drives_.size(); ++i) {
    const QString& root = drives_[i].root;
    if (folder.startsWith(root) && root.size() > bestLength) {
      best = static_cast<int>(i);
      bestLength = root.size();
    }
  }
  return best;
}

bool FrmBuFic::setPath(const QString& folderIn) {
  if (folderIn.isEmpty()) return false;
  // The cleaned copy is taken before anything is written, because UNIDAD_Change() passes a
  // reference into driveFolders_, which is updated below.
  const QString folder = asFolder(QDir::cleanPath(folderIn));
  const int drive = driveOf(folder);
  if (drive < 0 || !readableFolder(folder)) return false;
  path_ = folder;
  driveFolders_[drives_[static_cast<std::size_t>(drive)].root] = folder;
  showDrive(drive);
  fillFolderList();
  DIRECTORIO_Change();
  return true;
}

void FrmBuFic::showDrive(int index) {
  // Keeps a selection made by the code from coming back in through UNIDAD_Change(). An index of -1
  // leaves no drive selected.
  const QSignalBlocker quiet(UNIDAD);
  UNIDAD->setCurrentIndex(index);
}

// For path_ "/media/usb/docs/" on the drive "/media/usb/", the list holds the root at level 0,
// "docs" at level 1 and the subfolders of "docs" at level 2. Hidden subfolders are left out, as
// the filter does not ask for them.
void FrmBuFic::fillFolderList() {
  DIRECTORIO->clear();
  const int drive = driveOf(path_);
  if (drive < 0) return;
  const QString& root = drives_[static_cast<std::size_t>(drive)].root;
  const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);

  auto add = [&](const QString& text, const QString& folder, int level, const QIcon& icon) {
    auto* item = new QListWidgetItem(icon, text, DIRECTORIO);
    item->setData(kPathRole, folder);
    item->setData(kLevelRole, level);
    return item;
  };

  // The way down from the root of the drive to the current folder.
  QListWidgetItem* current = add(root, root, 0, open);
  int level = 0;
  QString folder = root;
  const QStringList parts = path_.mid(root.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
  for (const QString& part : parts) {
    folder += part + QLatin1Char('/');
    current = add(part, folder, ++level, open);
  }
  // Its subfolders.
  const QFileInfoList children =
      QDir(path_).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& child : children) {
    add(child.fileName(), path_ + child.fileName() + QLatin1Char('/'), level + 1, closed);
  }
  DIRECTORIO->setCurrentItem(current);
}

void FrmBuFic::UNIDAD_Change() {
  const int index = UNIDAD->currentIndex();
  if (index < 0 || index >= static_cast<int>(drives_.size())) return;
  const ChooserDrive& drive = drives_[static_cast<std::size_t>(index)];
  const auto remembered = driveFolders_.find(drive.root);
  // Returning to a drive reopens the folder last shown on it; if that can no longer be read, the
  // root is tried next.
  if (remembered != driveFolders_.end() && setPath(remembered->second)) return;
  if (setPath(drive.root)) return;

  // A drive that cannot be read: the drive list goes back to the drive of the folder shown.
  showDrive(driveOf(path_));
  showMessage(windowTitle().toStdString(), texto(kCarpetaIlegible, {drive.root}).toStdString(),
              kMensajeAviso, kBotonesAceptar);
}

void FrmBuFic::DIRECTORIO_Change() {
  FICHEROS->clear();
  // A QDir with an empty path stands for the program's working directory, which must not be listed
  // here.
  if (path_.isEmpty()) return;
  const QFileInfoList files = QDir(path_).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& file : files) {
    if (matchesFilePattern(file.fileName(), pattern_)) FICHEROS->addItem(file.fileName());
  }
}

void FrmBuFic::DIRECTORIO_Open() {
  const QListWidgetItem* item = DIRECTORIO->currentItem();
  if (!item) return;
  const QString folder = item->data(kPathRole).toString();
  if (folder == path_) return;
  if (!setPath(folder)) {
    showMessage(windowTitle().toStdString(), texto(kCarpetaIlegible, {folder}).toStdString(),
                kMensajeAviso, kBotonesAceptar);
    // Reads the subfolders again, so one removed in the meantime leaves the list, and the
    // highlight returns to the folder still shown.
    fillFolderList();
  }
}

void FrmBuFic::Boton_Click(int index) {
  if (index == 0) {
    const QList<QListWidgetItem*> selected = FICHEROS->selectedItems();
    // Without a selected file nothing happens and the dialog stays open, in folder mode too. There
    // the file only confirms the folder: with "RV05_1.MDB" selected in "/mnt/datos/", an import
    // yields "/mnt/datos/RV05_1.MDB", the folder mode just "/mnt/datos/".
    if (selected.isEmpty()) return;
    const QString result = importar_ ? path_ + selected.front()->text() : path_;
    ModVar::gsRutaElegida = QFile::encodeName(result).toStdString();
    terminar(QDialog::Accepted);
  } else if (index == 1) {
    ModVar::gsRutaElegida.clear();
    terminar(QDialog::Rejected);
  }
}

std::span<const int> FrmBuFic::textos() { return kTextos; }

bool FrmBuFic::eventFilter(QObject* watched, QEvent* event) {
  if (watched == UNIDAD && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // currentIndexChanged is not raised when the current entry is chosen again, so Enter is a
      // way to reload the same drive. Returning true consumes the key before the dialog can take
      // it as a press of its default button.
      UNIDAD_Change();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void showFrmBuFic(QWidget* owner) {
  FrmBuFic dialog(owner ? owner : QApplication::activeWindow());
  dialog.exec();
}

}  // namespace ke::shell
