// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace pastiq::test {

// Runs another program while this one keeps serving its event loop (it may own the clipboard the
// other program reads). Returns what it printed, or nothing when it failed or took over 10 s.
inline std::optional<QByteArray> runProcess(const QString& program, const QStringList& arguments,
                                            const QByteArray& input = {}) {
    QProcess process;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    process.start(program, arguments);
    if (!input.isNull()) {
        process.write(input);
    }
    process.closeWriteChannel();
    if (process.state() != QProcess::NotRunning) {
        loop.exec();
    }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

// Another application takes the clipboard with bytes of one type. xclip keeps serving them from the
// background until someone else takes the clipboard.
inline bool copyWithXclip(const QString& type, const QByteArray& bytes) {
    return runProcess(QStringLiteral("xclip"),
                      {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"), type,
                       QStringLiteral("-i")},
                      bytes)
        .has_value();
}

inline std::optional<QByteArray> pasteWithXclip(const QString& type) {
    return runProcess(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                                QStringLiteral("clipboard"), QStringLiteral("-t"), type});
}

}  // namespace pastiq::test
