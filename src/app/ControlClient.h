// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QStringList>
#include <optional>

namespace pastiq {

// `pastiq <command> ...`: talks to the running Pastiq over the session bus and prints the answer.
// Returns the process exit code: 0 done, 1 not running or refused, 2 bad usage.
bool isControlCommand(const QString& word);
// The words after the program's name as a command line: the command first, its words after it. The
// options every command knows (--json, --help) may also come before the command ("pastiq --json
// devices"); none when the line names no command.
std::optional<QStringList> controlCommandLine(const QStringList& words);
// The commands' usage lines.
const char* controlUsage();
// startupId: the launcher's (DESKTOP_STARTUP_ID), whose time lets a window come forward.
int runControlCommand(const QStringList& arguments, const QByteArray& startupId);

}  // namespace pastiq
