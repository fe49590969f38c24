// SPDX-License-Identifier: GPL-3.0-or-later
#include "multi_line_text.h"

#include "document/label_document.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace plimo {

void setMultiLineText(QPlainTextEdit& box, const QString& stored) {
    QString text = stored;
    text.replace(kLineBreak, QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setPlainText(text);
}

QString multiLineText(const QPlainTextEdit& box) {
    // The raw text keeps what toPlainText would change (a no-break space stays one); paragraph
    // and line separators both end a line.
    QString text = box.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), kLineBreak);
    return text;
}

} // namespace plimo
