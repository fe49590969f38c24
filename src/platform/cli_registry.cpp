// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_registry.h"

namespace plimo::cli {

// Modes are listed in the usage in the order they are added. Add all of them before parsing:
// Parsed::mode points into this list, and a later append can move its elements and leave that
// pointer dangling.
void Registry::addMode(Mode mode) {
    modes_.append(std::move(mode));
}

// The modes are tied to the option by exact name, compared only in parse() and usage(), so an
// option may be added before its modes.
void Registry::addOption(Option option, QStringList modeNames) {
    options_.append({std::move(option), std::move(modeNames)});
}

const Mode* Registry::findMode(const QString& name) const {
    for (const Mode& mode : modes_)
        if (mode.name == name)
            return &mode;
    return nullptr;
}

const Registry::RegisteredOption* Registry::findOption(const QString& name) const {
    for (const RegisteredOption& entry : options_)
        if (entry.option.name == name)
            return &entry;
    return nullptr;
}

// Works in two stages: the loop reads options up to the first operand, then the checks that need
// the whole line run. The first error ends parsing with mode and invocation possibly half filled,
// so look at error before using either. The arguments must not include the program's name, as
// index 0 is already read as an option or operand.
Parsed Registry::parse(const QStringList& arguments) const {
    Parsed parsed;
    QStringList givenOptions;
    qsizetype i = 0;
    for (; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--")) {
            // Steps over the "--" itself, so that "--dump -- -x" leaves "-x" as the only operand.
            ++i;
            break;
        }
        // A lone "-" or an empty argument counts as an operand. The first operand ends the
        // options, so a later "--dump" is an operand too.
        if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-"))
            break;

        QString name = argument;
        QString inlineValue;
        bool hasInlineValue = false;
        if (argument.startsWith(QLatin1String("--"))) {
            // Only the first "=" splits, so "--dpi=a=b" gives the value "a=b". An argument with a
            // single dash is never split.
            const qsizetype equals = argument.indexOf(QLatin1Char('='));
            if (equals > 0) {
                name = argument.left(equals);
                inlineValue = argument.mid(equals + 1);
                hasInlineValue = true;
            }
        }

        const Mode* mode = findMode(name);
        // Modes are looked up first, so an option that shares a mode's name is never reached.
        const RegisteredOption* option = mode ? nullptr : findOption(name);
        if (!mode && !option) {
            parsed.error = QStringLiteral("unknown option '%1'").arg(argument);
            return parsed;
        }
        // The name is compared without its inline value, so "--dpi 300 --dpi=600" is caught as a
        // repeat.
        if (givenOptions.contains(name)) {
            parsed.error = QStringLiteral("option '%1' given twice").arg(name);
            return parsed;
        }
        givenOptions.append(name);

        const QString& valueName = mode ? mode->valueName : option->option.valueName;
        QString value;
        if (valueName.isEmpty()) {
            if (hasInlineValue) {
                parsed.error = QStringLiteral("option '%1' takes no value").arg(name);
                return parsed;
            }
        } else if (hasInlineValue) {
            value = inlineValue;
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken whatever it looks like, even "--" or another option's
            // name; the increment keeps the loop from reading it again.
            value = arguments[++i];
        } else {
            parsed.error = QStringLiteral("option '%1' needs a value %2").arg(name, valueName);
            return parsed;
        }

        if (mode) {
            // The same mode given twice was already refused above, so the two names differ here.
            if (parsed.mode) {
                parsed.error = QStringLiteral("'%1' and '%2' cannot be used together")
                                   .arg(parsed.mode->name, mode->name);
                return parsed;
            }
            parsed.mode = mode;
            parsed.invocation.modeValue = value;
        } else {
            if (option->option.accepts && !option->option.accepts(value)) {
                parsed.error = QStringLiteral("bad value '%1' for option '%2'").arg(value, name);
                return parsed;
            }
            // A flag is stored with an empty value; its presence in the hash is what
            // Invocation::has() reports.
            parsed.invocation.options.insert(name, value);
        }
    }
    parsed.invocation.operands = arguments.mid(i);

    // Every operand and every mode's own value names a file. An empty one is no file at all, and
    // would otherwise be taken for "none given": a blank label written over the output, say.
    if (parsed.mode && !parsed.mode->valueName.isEmpty() && parsed.invocation.modeValue.isEmpty()) {
        parsed.error =
            QStringLiteral("'%1' needs a file name, not an empty one").arg(parsed.mode->name);
        return parsed;
    }
    // A null QString compares equal to an empty one, so this finds "" among the operands.
    if (parsed.invocation.operands.contains(QString())) {
        parsed.error = QStringLiteral("an empty file name is not a file");
        return parsed;
    }

    // Done after the loop because an option may stand before its mode, as in "--dpi 300 --export
    // OUT". The hash has no fixed order, so with several misplaced options any one of them may be
    // named.
    for (auto it = parsed.invocation.options.cbegin(); it != parsed.invocation.options.cend();
         ++it) {
        // Never null: a key enters the hash only after findOption() has found it.
        const RegisteredOption* option = findOption(it.key());
        if (!parsed.mode || !option->modes.contains(parsed.mode->name)) {
            parsed.error = parsed.mode ? QStringLiteral("option '%1' does not belong to '%2'")
                                             .arg(it.key(), parsed.mode->name)
                                       : QStringLiteral("option '%1' needs a mode").arg(it.key());
            return parsed;
        }
    }

    // Without a mode the number of operands is not checked here.
    if (parsed.mode) {
        const qsizetype count = parsed.invocation.operands.size();
        if (count < parsed.mode->minOperands) {
            parsed.error = QStringLiteral("'%1' is missing an operand").arg(parsed.mode->name);
        } else if (count > parsed.mode->maxOperands) {
            parsed.error = QStringLiteral("too many operands for '%1'").arg(parsed.mode->name);
        }
    }
    return parsed;
}

namespace {

constexpr qsizetype kUsageWidth = 80;

// Lays words out in lines of at most kUsageWidth columns: the first line starts with `first`, the
// others with `indent`; a word wider than a line stands alone on it.
QString wrapped(const QStringList& words, const QString& first, const QString& indent) {
    QString text, line = first;
    bool lineHasWord = false;
    for (const QString& word : words) {
        // The 1 is the space before the word: after 70 columns a word of 9 still fits at exactly
        // 80, one of 10 moves to the next line.
        if (lineHasWord && line.size() + 1 + word.size() > kUsageWidth) {
            text += line + QLatin1Char('\n');
            line = indent;
            // The next word is then placed without a width test or a leading space, so an overlong
            // word cannot leave an empty line before it.
            lineHasWord = false;
        }
        if (lineHasWord)
            line += QLatin1Char(' ');
        line += word;
        lineHasWord = true;
    }
    return text + line + QLatin1Char('\n');
}

QStringList wordsOf(const QString& text) {
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

// Fits a terminal of 80 columns: each form on a line of its own (its bracketed parts never broken,
// continued below it), its summary wrapped beneath; each option with its summary beside it.
QString Registry::usage() const {
    const QString formIndent = QStringLiteral("  ");
    const QString continuation = QStringLiteral("        ");
    const QString summaryIndent = QStringLiteral("      ");
    QString text = QStringLiteral("Usage: plimo [OPTIONS] [OPERANDS]\n");
    text += wrapped({QStringLiteral("plimo"), QStringLiteral("[FILE]")}, formIndent, continuation);
    text += wrapped(wordsOf(QStringLiteral("open the label window")), summaryIndent, summaryIndent);
    for (const Mode& mode : modes_) {
        QStringList form{QStringLiteral("plimo"), mode.name};
        if (!mode.valueName.isEmpty())
            form << mode.valueName;
        for (const RegisteredOption& entry : options_) {
            if (!entry.modes.contains(mode.name))
                continue;
            QString part = QStringLiteral("[") + entry.option.name;
            if (!entry.option.valueName.isEmpty())
                part += QLatin1Char(' ') + entry.option.valueName;
            form << part + QLatin1Char(']');
        }
        if (!mode.operandSyntax.isEmpty())
            form << mode.operandSyntax;
        // A bracketed part is one word to the layout, so that no line breaks inside it.
        text += wrapped(form, formIndent, continuation);
        text += wrapped(wordsOf(mode.summary), summaryIndent, summaryIndent);
    }
    if (!options_.isEmpty()) {
        text += QStringLiteral("Options:\n");
        for (const RegisteredOption& entry : options_) {
            QString syntax = entry.option.name;
            if (!entry.option.valueName.isEmpty())
                syntax += QLatin1Char(' ') + entry.option.valueName;
            const QString column(24, QLatin1Char(' '));
            const QString head = formIndent + syntax;
            // At least two spaces must separate syntax and summary: "  --dpi N" takes 9 columns
            // and is padded to 24, while a head of 23 or more gets its own line.
            if (head.size() < column.size() - 1)
                text += wrapped(wordsOf(entry.option.summary), head.leftJustified(column.size()),
                                column);
            else
                text += head + QLatin1Char('\n') +
                        wrapped(wordsOf(entry.option.summary), column, column);
        }
    }
    text += wrapped(wordsOf(QStringLiteral("'--' ends the options. Exit status 64: the command "
                                           "line is not understood.")),
                    QString(), QString());
    return text;
}

} // namespace plimo::cli
