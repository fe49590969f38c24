// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of the program in Japanese and in English: each control has a name a screen
// reader can say, and each caption fits the control it stands on.
#include "all_commands.h"
#include "dialog_tour.h"
#include "layout/preview_widget.h"
#include "print/print_test_support.h"
#include "test_support.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>

using namespace plimo;
using namespace plimo::test;

namespace {

struct Program : WindowHarness<ScriptedBackend> {
    Program() : WindowHarness(allCommands()) {}
};

// The English translation for the life of the object; none for Japanese, the source language.
class Language {
public:
    explicit Language(const QString& language) {
        if (language == QLatin1String("en")) {
            loaded_ = translator_.load(QStringLiteral(PLIMO_ENGLISH_QM));
            if (loaded_)
                QCoreApplication::installTranslator(&translator_);
        } else {
            loaded_ = true;
        }
    }
    ~Language() { QCoreApplication::removeTranslator(&translator_); }
    bool loaded() const { return loaded_; }

private:
    QTranslator translator_;
    bool loaded_ = false;
};

QString describe(const QWidget& control) {
    return QStringLiteral("%1/%2 (%3)")
        .arg(control.window()->objectName(), control.objectName(),
             QString::fromLatin1(control.metaObject()->className()));
}

// What a user reads on a control, as plain text on lines.
QStringList shownLines(const QWidget& control) {
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        text = label->text();
        if (label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
            QTextDocument document;
            document.setHtml(text);
            text = document.toPlainText();
        }
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        text = button->text();
    } else if (const auto* group = qobject_cast<const QGroupBox*>(&control)) {
        text = group->title();
    }
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The room a control gives its caption, in its own coordinates.
QRect textRoom(const QWidget& control) {
    QStyleOptionButton option;
    option.initFrom(&control);
    if (qobject_cast<const QCheckBox*>(&control))
        return control.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &control);
    if (qobject_cast<const QRadioButton*>(&control))
        return control.style()->subElementRect(QStyle::SE_RadioButtonContents, &option, &control);
    if (qobject_cast<const QPushButton*>(&control))
        return control.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &control);
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        const int margin = label->margin();
        return label->contentsRect().adjusted(margin, margin, -margin, -margin);
    }
    return control.contentsRect();
}

// The controls of a window whose caption is wider than the room it has, at the control's font.
QStringList cutCaptions(const QWidget& window) {
    QStringList cut;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&window) || control->isWindow() ||
            qobject_cast<const QToolButton*>(control))
            continue;
        // A label that may be cut says so: it takes whatever width its row leaves it.
        if (const auto* label = qobject_cast<const QLabel*>(control);
            label && (label->wordWrap() || !label->pixmap().isNull() ||
                      label->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored))
            continue;
        const QRect room = textRoom(*control);
        const QFontMetrics metrics = control->fontMetrics();
        for (const QString& line : shownLines(*control)) {
            const int width = metrics.size(Qt::TextShowMnemonic, line).width();
            if (width > room.width())
                cut << QStringLiteral("%1 \"%2\": %3 px in %4 px")
                           .arg(describe(*control), line)
                           .arg(width)
                           .arg(room.width());
        }
    }
    return cut;
}

// Captions the Japanese layout cuts as it stands: the database window's "タイトル:" is wider at
// the design font than the 735 twips its place has.
const QStringList& cutInJapanese() {
    static const QStringList known = {QStringLiteral("frmDataBase/Label1 (QLabel)")};
    return known;
}

// The controls a screen reader finds no name for. A label with no text and a layout's own
// filler say nothing, and need not.
QStringList unnamedControls(QWidget& window) {
    QStringList unnamed;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&window) || control->isWindow())
            continue;
        // The text field inside a drop-down or spin box is read as part of the box, by its name.
        if (qobject_cast<QComboBox*>(control->parentWidget()) ||
            qobject_cast<QAbstractSpinBox*>(control->parentWidget()))
            continue;
        if (!(control->focusPolicy() & Qt::TabFocus) && !qobject_cast<QAbstractButton*>(control))
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        if (!accessible)
            continue;
        if (accessible->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << describe(*control);
    }
    return unnamed;
}

// Japanese letters: kana (full and half width) and kanji.
const QRegularExpression& japanese() {
    static const QRegularExpression letters(
        QStringLiteral("[\\x{3040}-\\x{30FF}\\x{3400}-\\x{9FFF}\\x{FF66}-\\x{FF9F}]"));
    return letters;
}

} // namespace

class TestWindowTexts : public QObject {
    Q_OBJECT

    ScratchWorkingDirectory scratch;

    void addLanguageRows() {
        QTest::addColumn<QString>("language");
        QTest::newRow("日本語") << QStringLiteral("ja");
        QTest::newRow("English") << QStringLiteral("en");
    }

private slots:
    void initTestCase() { QVERIFY(scratch.enter()); }

    // Every caption fits its control, in every window a menu opens.
    void everyCaptionFits_data() { addLanguageRows(); }
    void everyCaptionFits() {
        QFETCH(QString, language);
        const Language chosen(language);
        QVERIFY2(chosen.loaded(), PLIMO_ENGLISH_QM);
        Program w;
        QVERIFY(w.showActive());
        QStringList cut = cutCaptions(*w.window);
        const QStringList missed =
            tourEveryWindow(w, scratch.path(), [&](QWidget& shown) { cut << cutCaptions(shown); });
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QLatin1Char('\n'))));
        // A known cut is let pass while its caption is the Japanese one: in English it must fit.
        for (const QString& known : cutInJapanese()) {
            const qsizetype before = cut.size();
            cut.removeIf([&](const QString& one) {
                return one.startsWith(known) && one.contains(japanese());
            });
            // Once the Japanese layout holds it, the exception goes.
            if (language == QLatin1String("ja"))
                QVERIFY2(cut.size() < before, qPrintable(known + QStringLiteral(" now fits")));
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // A screen reader has a name for each control a user reaches, in every window a menu opens.
    void everyControlHasAName_data() { addLanguageRows(); }
    void everyControlHasAName() {
        QFETCH(QString, language);
        const Language chosen(language);
        QVERIFY2(chosen.loaded(), PLIMO_ENGLISH_QM);
        Program w;
        QVERIFY(w.showActive());
        QStringList unnamed = unnamedControls(*w.window);
        const QStringList missed = tourEveryWindow(
            w, scratch.path(), [&](QWidget& shown) { unnamed << unnamedControls(shown); });
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QLatin1Char('\n'))));
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestWindowTexts)
#include "tst_window_texts.moc"
