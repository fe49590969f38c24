// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace plimo::cli {

// Exit status of a command line that does not follow the grammar (BSD's EX_USAGE).
constexpr int kExitUsage = 64;

// What a mode needs before it runs; the frame makes it, on the offscreen platform.
enum class AppKind { None, Core, Gui, Widgets };

struct Invocation {
    QString modeValue;
    QHash<QString, QString> options;
    QStringList operands;

    bool has(const QString& option) const { return options.contains(option); }
    QString value(const QString& option) const { return options.value(option); }
};

struct Mode {
    QString name{};          // "--dump"
    QString valueName{};     // "OUT" when the mode takes a value of its own ("--export OUT")
    QString operandSyntax{}; // "[FILE]", shown in the usage
    int minOperands = 0;
    int maxOperands = 0;
    QString summary{};
    AppKind app = AppKind::Core;
    // Returns the exit status; kExitUsage makes the frame print the usage after the mode's own
    // complaint.
    std::function<int(const Invocation&)> run{};
};

struct Option {
    QString name{};      // "--dpi"
    QString valueName{}; // "N"; empty for a flag
    QString summary{};
    // Checks a value; empty accepts every value.
    std::function<bool(const QString&)> accepts{};
};

struct Parsed {
    const Mode* mode = nullptr; // null: open the window
    Invocation invocation;
    QString error; // set when the command line breaks the grammar
};

// The command line's grammar: plimo [OPTIONS] [OPERANDS]; options first, "--" ends them; at most
// one mode; each other option belongs to the modes that registered it. Operands and the mode's
// value are file names, and none of them may be empty.
class Registry {
public:
    void addMode(Mode mode);
    void addOption(Option option, QStringList modeNames);

    Parsed parse(const QStringList& arguments) const;
    QString usage() const;
    const Mode* findMode(const QString& name) const;

private:
    struct RegisteredOption {
        Option option;
        QStringList modes;
    };
    const RegisteredOption* findOption(const QString& name) const;

    QList<Mode> modes_;
    QList<RegisteredOption> options_;
};

} // namespace plimo::cli
