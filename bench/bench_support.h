// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/label_document.h"
#include "label_samples.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// What the benchmarks share: a scratch working directory with the shared fixtures in it, and
// labels of a given size.
namespace plimo::bench {

// Stops the run: a benchmark whose data cannot be made would measure nothing.
[[noreturn]] inline void fail(const QString& why) {
    std::fprintf(stderr, "benchmark set-up failed: %s\n", qPrintable(why));
    std::exit(2);
}

// The one object of type T that a program's benchmarks share: made at first use, and destroyed
// with the QApplication, in the reverse order of making, because a window or a database
// connection that outlives the application crashes the program at exit.
template <typename T> T& shared() {
    static T* object = nullptr;
    if (!object) {
        object = new T;
        qAddPostRoutine([] {
            delete object;
            object = nullptr;
        });
    }
    return *object;
}

// A temporary folder that is the working directory while the object lives, as the program's is:
// a relative picture name, the backup and the label store are found in it.
class ScratchDirectory {
public:
    ScratchDirectory() : startDir_(QDir::currentPath()) {
        if (!dir_.isValid() || !QDir::setCurrent(dir_.path()))
            fail(QStringLiteral("no scratch folder"));
    }
    ~ScratchDirectory() { QDir::setCurrent(startDir_); }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    QString filePath(const QString& name) const { return dir_.filePath(name); }

    // Copies every file of the shared fixtures folder in, as a user's folder of labels would be.
    void copyFixtures() const {
        const QDir fixtures(QStringLiteral(PLIMO_FIXTURES_DIR));
        const QStringList names = fixtures.entryList(QDir::Files);
        if (names.isEmpty())
            fail(QStringLiteral("no fixtures in ") + fixtures.path());
        for (const QString& name : names)
            if (!QFile::copy(fixtures.filePath(name), filePath(name)))
                fail(QStringLiteral("cannot copy ") + name);
    }

private:
    QString startDir_;
    QTemporaryDir dir_;
};

// A song list of the given number of lines, Japanese and Latin mixed as a collector types it;
// every character is one code page 932 holds.
inline QString songList(QChar side, int lines) {
    QString text;
    for (int n = 1; n <= lines; ++n) {
        if (n > 1)
            text += kLineBreak;
        text += QStringLiteral("%1 %2 夏の終わりのﾄﾞﾗｲﾌﾞ～海辺の歌① Song title %2")
                    .arg(side)
                    .arg(n, 4, 10, QLatin1Char('0'));
    }
    return text;
}

// A new label with a two-line title and both song lists of the given length.
// A song list of the given number of lines, each ending in a running time, as the tape totals
// read them.
inline QString timedSongList(int lines) {
    QString text;
    text.reserve(qsizetype(lines) * 48);
    for (int n = 1; n <= lines; ++n) {
        if (n > 1)
            text += kLineBreak;
        text += QStringLiteral("%1 夏の終わりのﾄﾞﾗｲﾌﾞ Song title %1 (%2:%3)")
                    .arg(n)
                    .arg(n % 9 + 1)
                    .arg(n % 60, 2, 10, QLatin1Char('0'));
    }
    return text;
}

inline LabelDocument labelWithSongs(int lines) {
    LabelDocument document = test::newLabel(QDate(1995, 8, 1));
    document.title = QStringLiteral("夏のドライブ 1995\r\nSummer drive");
    document.sideASongs = songList(QLatin1Char('A'), lines);
    document.sideBSongs = songList(QLatin1Char('B'), lines);
    return document;
}

} // namespace plimo::bench
