// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/label_document.h"
#include "fixed_clock.h"
#include "platform/clock.h"
#include "platform/common_dialog.h"

#include <QDate>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

// What the tests of the print commands share: a label, a picture of one colour, a printer that
// prints into a PDF, the PDF read back as a picture, and a dialog backend that answers from a
// script.
namespace plimo::test {

// A new label of the kind, with a solid frame so that every row of a page crosses its lines,
// and without the default picture.
inline AppState sampleState(const QString& caseKind = case_kind::kNormal) {
    AppState state;
    resetDocument(state.document, state.session, FixedClock(QDate(1999, 3, 14)));
    state.document.caseKind = caseKind;
    state.document.borderStyle = 1;
    state.document.pictureFile.clear();
    state.document.title = QStringLiteral("Title");
    state.session.fileDir = QStringLiteral("/labels/");
    state.session.fileName = QStringLiteral("mine.cab");
    return state;
}

inline QImage solidImage(QSize size, QColor color) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

inline std::unique_ptr<QPrinter> pdfPrinter(const QString& path) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return printer;
}

// A printer that prints into a file takes ink on the whole sheet: the card's origin is the
// paper's corner, whatever margins the printer was given.
inline const QPointF kSheetCornerMm(0, 0);

inline int pdfPageCount(const QString& pdf) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    if (!info.waitForFinished(30000) || info.exitCode() != 0)
        return -1;
    for (const QByteArray& line : info.readAllStandardOutput().split('\n')) {
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

// The first page of a PDF rendered by poppler, in grey, at dotsPerInch.
inline QImage renderPdf(const QString& pdf, int dotsPerInch) {
    QTemporaryDir folder;
    const QString prefix = folder.filePath(QStringLiteral("page"));
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-q"), QStringLiteral("-gray"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), QStringLiteral("-r"), QString::number(dotsPerInch),
                  pdf, prefix});
    if (!render.waitForFinished(60000) || render.exitCode() != 0)
        return {};
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

inline bool isInk(const QImage& page, int x, int y) {
    return x >= 0 && y >= 0 && x < page.width() && y < page.height() &&
           qGray(page.pixel(x, y)) < 128;
}

inline int dotsOf(double mm, int dotsPerInch) {
    return qRound(mm * dotsPerInch / 25.4);
}

// The first and last inked dot of a row of the page, or -1 when the row is blank.
inline std::pair<int, int> inkedSpan(const QImage& page, int y) {
    int first = -1;
    int last = -1;
    for (int x = 0; x < page.width(); ++x) {
        if (isInk(page, x, y)) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return {first, last};
}

// How many dots of a rectangle (in millimetres on the paper) are inked.
inline int inkIn(const QImage& page, QRectF mm, int dotsPerInch) {
    int count = 0;
    for (int y = dotsOf(mm.top(), dotsPerInch); y < dotsOf(mm.bottom(), dotsPerInch); ++y)
        for (int x = dotsOf(mm.left(), dotsPerInch); x < dotsOf(mm.right(), dotsPerInch); ++x)
            count += isInk(page, x, y) ? 1 : 0;
    return count;
}

// Answers the dialogs from a script and keeps what each was started with.
class ScriptedBackend final : public CommonDialogBackend {
public:
    std::optional<QString> chooseFile(const FileDialogRequest& request) override {
        fileRequests << request;
        return fileAnswer;
    }
    std::optional<quint32> chooseColor(quint32, int) override { return {}; }
    std::optional<FontChoice> chooseFont(const FontChoice&, int) override { return {}; }
    bool choosePrinter(QPrinter& printer) override {
        ++printerRequests;
        return printerAnswer ? printerAnswer(printer) : false;
    }

    std::optional<QString> fileAnswer;
    QList<FileDialogRequest> fileRequests;
    std::function<bool(QPrinter&)> printerAnswer;
    int printerRequests = 0;
};

} // namespace plimo::test
