// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <sys/types.h>
#include <unistd.h>

namespace plimo::test {

// Runs as another user for the life of the object, real user included, since that is the one
// access(2) asks about. The saved set-user-ID stays root, so that the test can come back.
class RunAs {
public:
    RunAs(uid_t uid, gid_t gid) {
        ok_ = ::setresgid(gid, gid, 0) == 0 && ::setresuid(uid, uid, 0) == 0;
    }
    ~RunAs() {
        [[maybe_unused]] const int user = ::setresuid(0, 0, 0);
        [[maybe_unused]] const int group = ::setresgid(0, 0, 0);
    }
    RunAs(const RunAs&) = delete;
    RunAs& operator=(const RunAs&) = delete;

    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

// Runs a command as another, real user of the system, as an attacker sharing the machine would.
inline bool runAsUser(const QString& user, const QStringList& command) {
    QProcess process;
    process.start(QStringLiteral("runuser"), QStringList{"-u", user, "--"} + command);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

} // namespace plimo::test
