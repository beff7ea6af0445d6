#include "platform/help.h"

#include "platform/help_pages.h"
#include "platform/help_window.h"

namespace platform::Help {

bool show(const QString& topic, PrintChooser* printChooser, const QString& place)
{
    const QString name = topic.isEmpty() ? QString::fromUtf16(help::kContents) : topic;
    // A topic is a page name, never a path out of the manual.
    if (name.contains(u'/') || name.contains(u'\\') || name.startsWith(u'.'))
        return false;
    if (!help::pages().has(name))
        return false;
    HelpWindow* window = HelpWindow::instance(/*make=*/true);
    window->setPrintChooser(printChooser);
    const help::Page* page = help::pages().page(name);
    window->open(name, page && page->places.contains(place) ? place : QString());
    return true;
}

}  // namespace platform::Help
