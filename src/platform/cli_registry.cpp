/*
 * Turns an argument list into a mode, its options and its operands, and builds the usage text from
 * the same registered entries. parse() first walks the leading options, resolving each name
 * through findMode() and then findOption(), and takes the rest as operands. Only then does it
 * check file names, option ownership and operand counts, so a mode may stand before or after its
 * options. The first problem found ends up in Parsed::error. Parsed::mode points into this
 * registry's list, so the registry must outlive the result and gain no modes while it is in use.
 */
#include "cli_registry.h"

namespace plimo::cli {

void Registry::addMode(Mode mode) {
    modes_.append(std::move(mode));
}

void Registry::addOption(Option option, QStringList modeNames) {
    options_.append({std::move(option), std::move(modeNames)});
}

const Mode* Registry::findMode(const QString& name) const {
    for (const Mode& mode : modes_)
        if (mode.name == name)
            return &mode;
    return nullptr;
}

// The pointer leads into options_, so a later addOption() can invalidate it.
const Registry::RegisteredOption* Registry::findOption(const QString& name) const {
    for (const RegisteredOption& entry : options_)
        if (entry.option.name == name)
            return &entry;
    return nullptr;
}

Parsed Registry::parse(const QStringList& arguments) const {
    Parsed parsed;
    QStringList givenOptions;
    qsizetype i = 0;
    for (; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Skips the "--" itself, so that what follows counts as operands even when it starts with
        // a dash.
        if (argument == QLatin1String("--")) {
            ++i;
            break;
        }
        // The first plain argument ends the options, so a dash argument after it is an operand. A
        // lone "-" is an operand too.
        if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-"))
            break;

        QString name = argument;
        QString inlineValue;
        bool hasInlineValue = false;
        if (argument.startsWith(QLatin1String("--"))) {
            // "--dpi=300" splits into "--dpi" and "300". Only the first equals sign splits, so a
            // value may contain more of them; "--dpi=" gives an empty value, not a missing one.
            const qsizetype equals = argument.indexOf(QLatin1Char('='));
            if (equals > 0) {
                name = argument.left(equals);
                inlineValue = argument.mid(equals + 1);
                hasInlineValue = true;
            }
        }

        const Mode* mode = findMode(name);
        // Modes are looked up first, so a mode hides an option registered under the same name.
        const RegisteredOption* option = mode ? nullptr : findOption(name);
        if (!mode && !option) {
            parsed.error = QStringLiteral("unknown option '%1'").arg(argument);
            return parsed;
        }
        // The name is compared without its inline value, so "--dpi 300 --dpi=600" is a repeat. A
        // mode given twice is caught here as well.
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
            // The next argument is taken whatever it looks like, even with a leading dash, and the
            // loop then steps past it.
            value = arguments[++i];
        } else {
            parsed.error = QStringLiteral("option '%1' needs a value %2").arg(name, valueName);
            return parsed;
        }

        if (mode) {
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
            // A flag is stored with an empty value, which is enough for Invocation::has() to find
            // it.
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
    // A null QString equals an empty one, so this finds "" among the operands.
    if (parsed.invocation.operands.contains(QString())) {
        parsed.error = QStringLiteral("an empty file name is not a file");
        return parsed;
    }

    for (auto it = parsed.invocation.options.cbegin(); it != parsed.invocation.options.cend();
         ++it) {
        // Never null, since only names that findOption() knew were inserted.
        const RegisteredOption* option = findOption(it.key());
        if (!parsed.mode || !option->modes.contains(parsed.mode->name)) {
            parsed.error = parsed.mode ? QStringLiteral("option '%1' does not belong to '%2'")
                                             .arg(it.key(), parsed.mode->name)
                                       : QStringLiteral("option '%1' needs a mode").arg(it.key());
            return parsed;
        }
    }

    // Without a mode the operand count is not checked here.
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

QString Registry::usage() const {
    // Text longer than 36 characters is not cut; the added space still parts it from the summary.
    auto pad = [](const QString& text) { return text.leftJustified(36) + QLatin1Char(' '); };
    QString text = QStringLiteral("Usage: plimo [OPTIONS] [OPERANDS]\n"
                                  "  plimo [FILE]                         open the label window\n");
    for (const Mode& mode : modes_) {
        QString syntax = QStringLiteral("plimo ") + mode.name;
        if (!mode.valueName.isEmpty())
            syntax += QLatin1Char(' ') + mode.valueName;
        for (const RegisteredOption& entry : options_) {
            if (!entry.modes.contains(mode.name))
                continue;
            syntax += QStringLiteral(" [") + entry.option.name;
            if (!entry.option.valueName.isEmpty())
                syntax += QLatin1Char(' ') + entry.option.valueName;
            syntax += QLatin1Char(']');
        }
        if (!mode.operandSyntax.isEmpty())
            syntax += QLatin1Char(' ') + mode.operandSyntax;
        text += QStringLiteral("  ") + pad(syntax) + mode.summary + QLatin1Char('\n');
    }
    if (!options_.isEmpty()) {
        text += QStringLiteral("Options:\n");
        for (const RegisteredOption& entry : options_) {
            QString syntax = entry.option.name;
            if (!entry.option.valueName.isEmpty())
                syntax += QLatin1Char(' ') + entry.option.valueName;
            text += QStringLiteral("  ") + pad(syntax) + entry.option.summary + QLatin1Char('\n');
        }
    }
    text += QStringLiteral("'--' ends the options. Exit status 64: the command line is not "
                           "understood.\n");
    return text;
}

} // namespace plimo::cli
