#pragma once

#include <QString>

namespace platform {

class PrintChooser;

// The manual: one page per topic, built into the program, shown in the
// program's own help window.
namespace Help {

// Opens the help window at the topic's page, or at the contents for an
// empty topic; the window prints through the chooser. A page that marks the
// place (a screen's form name) opens at it. Returns false when the manual
// has no such page.
bool show(const QString& topic, PrintChooser* printChooser = nullptr, const QString& place = {});

}  // namespace Help
}  // namespace platform
