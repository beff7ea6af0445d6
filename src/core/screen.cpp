#include "core/screen.h"

namespace core {

Screen::Screen(Context& context, const QString& formName, QWidget* parent)
    : QWidget(parent), ctx(context), formName_(formName)
{
    setObjectName(formName);
    setAttribute(Qt::WA_DeleteOnClose);
}

void Screen::activate()
{
    Form_Activate();
}

}  // namespace core
