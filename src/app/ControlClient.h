#pragma once

#include <QStringList>

namespace pastiq {

// `pastiq <command> ...`: talks to the running Pastiq over the session bus and prints the answer.
// Returns the process exit code: 0 done, 1 not running or refused, 2 bad usage.
bool isControlCommand(const QString& word);
int runControlCommand(const QStringList& arguments);

}  // namespace pastiq
