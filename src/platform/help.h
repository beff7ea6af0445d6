#pragma once

#include <QString>

namespace platform {

// The manual: one page per topic in the help folder (the program folder's
// "Manual"). The manual itself is not shipped with the program.
namespace Help {

QString folder();
// Opens the topic's page, or the manual's first page for an empty topic.
// Returns false when the help folder does not hold it.
bool show(const QString& topic);

}  // namespace Help
}  // namespace platform
