// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

class QPrinter;
class QWidget;

namespace plimo {

struct FileDialogRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    QString title;
    QString filter; // "description|pattern", as "CSVﾌｧｲﾙ(*.CSV)|*.CSV"
    QString defaultExt;
    QString initialFileName;
};

struct FontChoice {
    QString name;
    float size = 0;
    bool bold = false;
    bool italic = false;
};

// The standard dialogs themselves; Qt's in the program, a scripted one in tests. Each returns
// nothing when the user cancelled.
class CommonDialogBackend {
public:
    virtual ~CommonDialogBackend() = default;
    virtual std::optional<QString> chooseFile(const FileDialogRequest& request) = 0;
    virtual std::optional<quint32> chooseColor(quint32 initial, int flags) = 0;
    virtual std::optional<FontChoice> chooseFont(const FontChoice& initial, int flags) = 0;
    // The print set-up: the printer and settings the user confirms are written into printer, and
    // false leaves it as it was. A backend without a print dialog cancels it.
    virtual bool choosePrinter(QPrinter&) { return false; }
};

// The common dialog control a window owns (CMDialog1, CMDialog2): callers set properties, start
// one dialog and read the results back from the same properties, which keep their values between
// uses. A cancelled dialog changes no property; it reports false, and with cancelError set the
// caller ends its command there.
class CommonDialog {
public:
    explicit CommonDialog(CommonDialogBackend& backend) : backend_(&backend) {}

    QString dialogTitle;
    QString filter;
    QString defaultExt;
    QString fileName;
    bool cancelError = false;
    int flags = 0;
    quint32 color = 0;
    QString fontName;
    float fontSize = 0;
    bool fontBold = false;
    bool fontItalic = false;

    bool showOpen();
    bool showSave();
    bool showColor();
    bool showFont();
    // Nothing is set before and nothing read after: the confirmed printer is the current one.
    bool showPrinter(QPrinter& printer);

    // The font dialog starts on the size the caller's size box holds as text. Text that holds no
    // size leaves fontSize as it was and reports false, so the caller can ask again.
    bool setFontSizeText(const QString& text);

    CommonDialogBackend& backend() const { return *backend_; }

private:
    bool showFile(FileDialogRequest::Kind kind);

    CommonDialogBackend* backend_;
};

// Qt's own dialogs, modal over the parent.
class QtCommonDialogBackend : public CommonDialogBackend {
public:
    explicit QtCommonDialogBackend(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    QWidget* parent() const { return parent_; }

    std::optional<QString> chooseFile(const FileDialogRequest& request) override;
    std::optional<quint32> chooseColor(quint32 initial, int flags) override;
    std::optional<FontChoice> chooseFont(const FontChoice& initial, int flags) override;
    bool choosePrinter(QPrinter& printer) override;

private:
    QWidget* parent_;
};

// Qt's own folder chooser, modal over parent, with the files it lists left unopened (see
// chooseFile). The chosen folder, or nothing when the user cancelled.
std::optional<QString> chooseFolder(QWidget* parent, const QString& title);

// The largest size a label can store: sizes are 16-bit integers.
inline constexpr int kLargestFontSize = 32767;

// The number a size box holds ("12", "10.5", full-width digits too); nothing when it holds none.
std::optional<double> typedFontSize(const QString& text);

// A font size typed as text; nothing unless it is a number above 0 and up to the largest size a
// label can store.
std::optional<float> fontSizeFromText(const QString& text);

// A chosen size as a size box shows it: the shortest decimal text of the single-precision value,
// "12" or "10.5".
QString fontSizeText(float size);

// For runs without a screen: every dialog is cancelled, as if the user had closed it at once.
class CancellingDialogBackend final : public CommonDialogBackend {
public:
    std::optional<QString> chooseFile(const FileDialogRequest&) override { return {}; }
    std::optional<quint32> chooseColor(quint32, int) override { return {}; }
    std::optional<FontChoice> chooseFont(const FontChoice&, int) override { return {}; }
};

// "desc|*.BMP" as a Qt name filter whose pattern matches regardless of case ("*.[bB][mM][pP]").
QString qtNameFilter(const QString& filter);

} // namespace plimo
