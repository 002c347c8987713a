#pragma once

#include <QStringList>

namespace pastiq {

// `pastiq <command> ...`: talks to the running Pastiq over the session bus and prints the answer.
// Returns the process exit code: 0 done, 1 not running or refused, 2 bad usage.
bool isControlCommand(const QString& word);
// The commands' usage lines.
const char* controlUsage();
// The X server time a launcher put in the startup id ("..._TIME<number>"), 0 without one.
quint32 launchTime();
int runControlCommand(const QStringList& arguments);

}  // namespace pastiq
