// SPDX-License-Identifier: GPL-3.0-or-later
#include "common_dialog.h"

#include "font_catalogue.h"
#include "system_colors.h"

#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QIntValidator>
#include <QLineEdit>
#include <QLocale>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace plimo {

namespace {

// The flag of the colour dialog that opens it on the caller's colour.
constexpr int kColorFlagInitial = 1;

// Windows matches file patterns without regard to case and has no character classes, so every
// ASCII letter becomes a class of both cases and a bracket stands for itself.
QString caseInsensitivePattern(const QString& pattern) {
    QString converted;
    for (const QChar c : pattern) {
        if (c.unicode() < 0x80 && c.isLetter())
            converted += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        else if (c == QLatin1Char('['))
            converted += QStringLiteral("[[]");
        else if (c == QLatin1Char(']'))
            converted += QStringLiteral("[]]");
        else
            converted += c;
    }
    return converted;
}

QString qtPatternList(const QString& windowsPatterns) {
    QStringList converted;
    for (const QString& pattern : windowsPatterns.split(QLatin1Char(';'))) {
        if (!pattern.trimmed().isEmpty())
            converted << caseInsensitivePattern(pattern.trimmed());
    }
    return converted.isEmpty() ? QStringLiteral("*") : converted.join(QLatin1Char(' '));
}

// The name the font database lists an installed family by: fontconfig lists it by its name in
// the user's language ("IPA Pゴシック" in a Japanese session, "IPAPGothic" else), and the font
// dialog finds a family only by that name.
QString listedFamily(const QString& family) {
    return hasFontFamily(family) ? QFontInfo(QFont(family)).family() : family;
}

// The font dialog lists only the families fontconfig has, so it is shown a label's Windows family
// as its stand-in; a user who keeps that family keeps the name the label had.
QString familyToShow(const QString& stored) {
    return listedFamily(standInFor(stored).value_or(stored));
}

bool isSameInstalledFamily(const QString& chosen, const QString& family) {
    return chosen.compare(family, Qt::CaseInsensitive) == 0 ||
           (hasFontFamily(family) && listedFamily(chosen) == listedFamily(family));
}

// A stand-in that is picked is stored as the Windows family it stands in for, so that the label
// opens without a font error where the Windows fonts are installed, and draws the same here. A
// label's own spelling of that family stays as it was.
QString familyToStore(const QString& chosen, const QString& initial) {
    for (const FontSubstitute& substitute : fontSubstitutes()) {
        if (isSameInstalledFamily(chosen, substitute.standIn))
            return substitute.windowsFamily.compare(initial, Qt::CaseInsensitive) == 0
                       ? initial
                       : substitute.windowsFamily;
    }
    return chosen;
}

} // namespace

bool CommonDialog::showFile(FileDialogRequest::Kind kind) {
    const FileDialogRequest request{kind, dialogTitle, filter, defaultExt, fileName};
    const std::optional<QString> chosen = backend_->chooseFile(request);
    if (!chosen)
        return false;
    fileName = *chosen;
    return true;
}

bool CommonDialog::showOpen() {
    return showFile(FileDialogRequest::Kind::Open);
}

bool CommonDialog::showSave() {
    return showFile(FileDialogRequest::Kind::Save);
}

bool CommonDialog::showColor() {
    const std::optional<quint32> chosen = backend_->chooseColor(color, flags);
    if (!chosen)
        return false;
    color = *chosen;
    return true;
}

bool CommonDialog::showFont() {
    const FontChoice initial{fontName, fontSize, fontBold, fontItalic};
    const std::optional<FontChoice> chosen = backend_->chooseFont(initial, flags);
    if (!chosen)
        return false;
    fontName = chosen->name;
    fontSize = chosen->size;
    fontBold = chosen->bold;
    fontItalic = chosen->italic;
    return true;
}

bool CommonDialog::showPrinter(QPrinter& printer) {
    return backend_->choosePrinter(printer);
}

bool CommonDialog::setFontSizeText(const QString& text) {
    const std::optional<float> size = fontSizeFromText(text);
    if (!size)
        return false;
    fontSize = *size;
    return true;
}

std::optional<double> typedFontSize(const QString& text) {
    // NFKC turns full-width digits and the full-width full stop into ASCII.
    const QString plain = text.normalized(QString::NormalizationForm_KC).trimmed();
    // A comma is no decimal point here and no thousands separator either: "10,5" is no size, not
    // 105.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double size = c.toDouble(plain, &ok);
    if (!ok || !std::isfinite(size))
        return std::nullopt;
    return size;
}

std::optional<float> fontSizeFromText(const QString& text) {
    const std::optional<double> size = typedFontSize(text);
    if (!size || *size <= 0 || *size > kLargestFontSize)
        return std::nullopt;
    return float(*size);
}

QString fontSizeText(float size) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, size, std::chars_format::fixed);
    return QString::fromLatin1(text, result.ptr - text);
}

QString qtNameFilter(const QString& filter) {
    const QStringList fields = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i < fields.size(); i += 2) {
        const QString description = fields[i].trimmed();
        const QString patterns = i + 1 < fields.size() ? fields[i + 1].trimmed() : QString();
        if (description.isEmpty() && patterns.isEmpty())
            continue;
        const QString shown = description.isEmpty() ? patterns : description;
        filters << shown + QStringLiteral(" (") + qtPatternList(patterns) + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

namespace {

// For each type of a "description|pattern" filter, as qtNameFilter lists them, the extension of
// its pattern when it names one ("*.SVG"), in the case of the default extension ("svg").
QStringList typeExtensions(const QString& filter, const QString& defaultExt) {
    static const QRegularExpression single(QStringLiteral("^\\*\\.([A-Za-z0-9]+)$"));
    const bool lower = defaultExt == defaultExt.toLower();
    const QStringList fields = filter.split(QLatin1Char('|'));
    QStringList extensions;
    for (qsizetype i = 0; i < fields.size(); i += 2) {
        const QString patterns = i + 1 < fields.size() ? fields[i + 1].trimmed() : QString();
        if (fields[i].trimmed().isEmpty() && patterns.isEmpty())
            continue;
        const QRegularExpressionMatch match = single.match(patterns);
        const QString extension = match.hasMatch() ? match.captured(1) : QString();
        extensions << (lower ? extension.toLower() : extension);
    }
    return extensions;
}

// The filter lists "pic.bmp" for "*.BMP", but Qt adds the default extension as it is spelled, so
// a typed "pic" became "pic.BMP" and was not found. A name typed without an extension is looked
// up in the folder regardless of case first, as the filter does.
class OpenFileDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // The extension of each type of the filter, in its order; empty for one of several patterns.
    void setTypeExtensions(QStringList extensions) { extensions_ = std::move(extensions); }

protected:
    void accept() override {
        // A name typed without an extension takes the chosen type's, not the first type's.
        // The list shows the types without their patterns, so the choice is its place in it.
        const auto* types = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        const QString chosen = types ? extensions_.value(types->currentIndex()) : QString();
        if (!chosen.isEmpty())
            setDefaultSuffix(chosen);
        auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString typed = edit ? edit->text().trimmed() : QString();
        if (!typed.isEmpty() && !typed.contains(QLatin1Char('/')) && !defaultSuffix().isEmpty() &&
            QFileInfo(typed).suffix().isEmpty()) {
            const QString wanted = typed + QLatin1Char('.') + defaultSuffix();
            const QDir folder = directory();
            if (!folder.exists(wanted)) {
                for (const QString& name : folder.entryList(QDir::Files)) {
                    if (name.compare(wanted, Qt::CaseInsensitive) == 0) {
                        edit->setText(name);
                        break;
                    }
                }
            }
        }
        QFileDialog::accept();
    }

private:
    QStringList extensions_;
};

// Qt's icons and types of the listed files come from their MIME types, and a name that tells
// none (a store's "-wal" and "-shm") is opened to look at its first bytes. Closing any handle to
// a file drops every lock that this process holds on it, so a dialog opened in the folder of the
// label database, while the database window or the library has it open, took SQLite's locks
// away from under them, and another copy of the program then removed the WAL that held their
// writes. Icons and types from the name and the kind of entry alone never open a file.
class NameOnlyFileIcons final : public QFileIconProvider {
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo& info) const override {
        return QFileIconProvider::icon(info.isDir() ? QFileIconProvider::Folder
                                                    : QFileIconProvider::File);
    }
    QString type(const QFileInfo& info) const override {
        if (info.isDir())
            return QCoreApplication::translate("plimo::CommonDialog", "フォルダー");
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QCoreApplication::translate("plimo::CommonDialog", "ファイル")
                                : QCoreApplication::translate("plimo::CommonDialog", "%1 ファイル")
                                      .arg(suffix.toUpper());
    }
};

} // namespace

std::optional<QString> chooseFolder(QWidget* parent, const QString& title) {
    NameOnlyFileIcons icons; // outlives the dialog, which does not own it
    QFileDialog dialog(parent, title);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setIconProvider(&icons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList folders = dialog.selectedFiles();
    if (folders.isEmpty())
        return std::nullopt;
    return folders.first();
}

std::optional<QString> QtCommonDialogBackend::chooseFile(const FileDialogRequest& request) {
    const bool save = request.kind == FileDialogRequest::Kind::Save;
    NameOnlyFileIcons icons; // outlives the dialog, which does not own it
    OpenFileDialog dialog(parent_, request.title);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setIconProvider(&icons);
    const QString nameFilter = qtNameFilter(request.filter);
    if (!nameFilter.isEmpty())
        dialog.setNameFilter(nameFilter);
    dialog.setDefaultSuffix(request.defaultExt);
    if (!request.defaultExt.isEmpty())
        dialog.setTypeExtensions(typeExtensions(request.filter, request.defaultExt));
    if (!request.initialFileName.isEmpty())
        dialog.selectFile(request.initialFileName);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

std::optional<quint32> QtCommonDialogBackend::chooseColor(quint32 initial, int flags) {
    QColorDialog dialog(parent_);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // Qt's dialog always shows its custom colours, so the flag that locks them away has nothing to
    // act on. Without the initial-colour flag the dialog opens on black, as the system dialog did.
    // The colours chosen here are the card's, and the card is paper: a system colour starts the
    // dialog on what it prints as, not on the desktop's (a dark theme's light text would otherwise
    // be stored on confirm and printed light grey).
    dialog.setCurrentColor((flags & kColorFlagInitial) ? resolvePaperColor(initial)
                                                       : QColor(Qt::black));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return colorValueOf(dialog.selectedColor());
}

namespace {

// Qt's font dialog takes whole sizes only: its size box drops a typed point ("10.5" becomes
// "105") and it keeps the size as a whole number. The box is given a validator that keeps a
// fraction; Qt is told the nearest whole size, for its list and its sample, and the sample
// is then shown at the size typed. What the box holds when the user confirms is the size chosen.
class FractionalSizeBox {
public:
    explicit FractionalSizeBox(QFontDialog& dialog) : dialog_(dialog) {
        for (auto* edit : dialog.findChildren<QLineEdit*>()) {
            if (qobject_cast<const QIntValidator*>(edit->validator()))
                box_ = edit;
        }
        sample_ = dialog.findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"));
        if (!box_)
            return;
        static const QRegularExpression sizeText(
            QStringLiteral("[0-9０-９]{0,5}([.．][0-9０-９]{0,2})?"));
        box_->setValidator(new QRegularExpressionValidator(sizeText, box_));
        QObject::disconnect(box_, &QLineEdit::textChanged, &dialog, nullptr);
        QObject::connect(box_, &QLineEdit::textChanged, &dialog,
                         [this](const QString& text) { follow(text); });
    }

    // Shows a size with its fraction, as Qt would show only the whole number.
    void show(float size) {
        if (box_ && size > 0 && size != std::round(size))
            box_->setText(fontSizeText(size));
    }

    // The size in the box, when it holds one.
    std::optional<float> typed() const {
        return box_ ? fontSizeFromText(box_->text()) : std::nullopt;
    }

private:
    void follow(const QString& text) {
        const std::optional<float> size = fontSizeFromText(text);
        if (!size)
            return;
        const long whole = std::max(1L, std::lround(*size));
        QMetaObject::invokeMethod(&dialog_, "_q_sizeChanged", Qt::DirectConnection,
                                  Q_ARG(QString, QString::number(whole)));
        if (sample_) {
            QFont font = sample_->font();
            font.setPointSizeF(*size);
            sample_->setFont(font);
        }
    }

    QFontDialog& dialog_;
    QLineEdit* box_ = nullptr;
    QLineEdit* sample_ = nullptr;
};

} // namespace

// The flags ask for the printer's fonts and a Help button. Qt prints with the same fonts the
// screen has and has no help for this dialog, so neither changes anything here.
std::optional<FontChoice> QtCommonDialogBackend::chooseFont(const FontChoice& initial, int) {
    QFont font(familyToShow(initial.name));
    if (initial.size > 0)
        font.setPointSizeF(initial.size);
    font.setBold(initial.bold);
    font.setItalic(initial.italic);
    QFontDialog dialog(font, parent_);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    FractionalSizeBox size(dialog);
    size.show(initial.size);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QFont chosen = dialog.selectedFont();
    // Qt's font dialog offers only the styles a family really has, while bold and italic are
    // drawn for any family. For a family with no bold (or no italic) face, such as the IPA fonts,
    // the dialog cannot show the flag, so the flag stays as the caller set it.
    const FontFaces faces = facesOf(chosen.family());
    return FontChoice{familyToStore(chosen.family(), initial.name),
                      size.typed().value_or(float(chosen.pointSizeF())),
                      faces.bold ? chosen.bold() : initial.bold,
                      faces.italic ? chosen.italic() : initial.italic};
}

namespace {

// Qt's print dialog writes into the printer while the user is still choosing (each printer
// picked in its list), so what a cancel must give back is noted before it opens.
class PrinterSnapshot {
public:
    explicit PrinterSnapshot(const QPrinter& printer)
        : format_(printer.outputFormat()), printerName_(printer.printerName()),
          outputFileName_(printer.outputFileName()), layout_(printer.pageLayout()),
          copies_(printer.copyCount()), collate_(printer.collateCopies()),
          colorMode_(printer.colorMode()), duplex_(printer.duplex()), range_(printer.printRange()),
          fromPage_(printer.fromPage()), toPage_(printer.toPage()) {}

    void restore(QPrinter& printer) const {
        printer.setOutputFormat(format_);
        if (format_ == QPrinter::NativeFormat)
            printer.setPrinterName(printerName_);
        printer.setOutputFileName(outputFileName_);
        printer.setPageLayout(layout_);
        printer.setCopyCount(copies_);
        printer.setCollateCopies(collate_);
        printer.setColorMode(colorMode_);
        printer.setDuplex(duplex_);
        printer.setPrintRange(range_);
        printer.setFromTo(fromPage_, toPage_);
    }

private:
    QPrinter::OutputFormat format_;
    QString printerName_;
    QString outputFileName_;
    QPageLayout layout_;
    int copies_;
    bool collate_;
    QPrinter::ColorMode colorMode_;
    QPrinter::DuplexMode duplex_;
    QPrinter::PrintRange range_;
    int fromPage_;
    int toPage_;
};

// Qt's dialog opens on the spooler's first queue even when the printer prints into a file; the
// file, the last choice confirmed, is what it should offer.
void offerPrintToFile(QPrintDialog& dialog, const QString& fileName) {
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!printers || !file || printers->count() == 0)
        return;
    printers->setCurrentIndex(printers->count() - 1);
    file->setText(fileName);
}

} // namespace

bool QtCommonDialogBackend::choosePrinter(QPrinter& printer) {
    const PrinterSnapshot before(printer);
    // Read before the dialog exists: building it already writes its first queue into the printer.
    const bool intoFile =
        printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    const QString fileName = printer.outputFileName();
    QPrintDialog dialog(&printer, parent_);
    // It is the set-up, not a print: Qt's title says "Print", as its confirm button does. The
    // title is the menu's name of the command.
    dialog.setWindowTitle(QCoreApplication::translate("plimo::CommonDialog", "プリンタ設定"));
    // Confirming only chooses the printer; Qt's caption says that it prints.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* confirm = buttons->button(QDialogButtonBox::Ok))
            confirm->setText(QCoreApplication::translate("plimo::CommonDialog", "了解"));
    }
    if (intoFile)
        QTimer::singleShot(0, &dialog, [&dialog, fileName] { offerPrintToFile(dialog, fileName); });
    if (dialog.exec() == QDialog::Accepted)
        return true;
    before.restore(printer);
    return false;
}

} // namespace plimo
