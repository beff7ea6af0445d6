// Where the sanitary sewage goes: the public network or another disposal,
// two of which need a complement.
#include "declaration/frmQDXCadast.h"

#include "core/context.h"
#include "core/errors.h"
#include "core/input_filters.h"
#include "core/key_press.h"
#include "declaration/registration_store.h"
#include "platform/form.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

namespace declaration {

namespace {

bool needsComplement(const QString& disposal)
{
    return disposal == QStringLiteral("Rio, ribeirão ou córrego") || disposal == QLatin1String("Outros");
}

}  // namespace

void frmQDXCadast::wireSewage()
{
    connect(optEsgtoPublc, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            core::handled(ctx, [&] { optEsgtoPublc_Click(); });
    });
    connect(optEsgtoOutro, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            core::handled(ctx, [&] { optEsgtoOutro_Click(); });
    });
    // The user's choice; the screen runs the handler itself when it changes the choice.
    connect(cboOutraDisps, &QComboBox::activated, this, [this] { core::handled(ctx, [&] { cboOutraDisps_Click(); }); });
    core::typing(cboOutraDisps, core::Typing::Text);
    cboOutraDisps->installEventFilter(this);
}

void frmQDXCadast::optEsgtoPublc_Click()
{
    // Clearing a selection is a choice in the list too.
    const bool selected = cboOutraDisps->currentIndex() >= 0;
    {
        const QSignalBlocker quiet(cboOutraDisps);
        cboOutraDisps->setCurrentIndex(-1);
        cboOutraDisps->setEditText(QString());
    }
    if (selected)
        cboOutraDisps_Click();
    cboOutraDisps->setEnabled(false);
    tmpDisps->setText(QString::number(registration_store::kPublicSewer));
    // Choosing an entry chose the other option; the public network stays chosen.
    optEsgtoPublc->setChecked(true);
}

void frmQDXCadast::optEsgtoOutro_Click()
{
    cboOutraDisps->setEnabled(true);
    if (QApplication::focusWidget() != optEsgtoOutro)
        return;
    cboOutraDisps->setFocus();
    cboOutraDisps->showPopup();
}

void frmQDXCadast::cboOutraDisps_GotFocus()
{
    optEsgtoOutro->setChecked(true);
}

void frmQDXCadast::cboOutraDisps_Click()
{
    if (needsComplement(cboOutraDisps->currentText())) {
        const QRect combo = cboOutraDisps->geometry();
        txtcomplemento->setGeometry(combo.right() + 1 + 10 / platform::form::kTwipsPerPixel, combo.top(),
                                    1800 / platform::form::kTwipsPerPixel, txtcomplemento->height());
        txtcomplemento->clear();
        txtcomplemento->show();
    } else {
        txtcomplemento->clear();
        txtcomplemento->hide();
    }
    optEsgtoOutro->setChecked(true);
    if (cboOutraDisps->currentIndex() >= 0)
        tmpDisps->setText(QString::number(cboOutraDisps->currentData().toInt()));
}

}  // namespace declaration
