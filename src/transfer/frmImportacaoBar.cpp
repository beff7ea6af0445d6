#include "transfer/frmImportacaoBar.h"

#include "platform/cursor.h"
#include "platform/form.h"

#include <QLabel>
#include <QProgressBar>

namespace transfer {

frmImportacaoBar::ImportFile& frmImportacaoBar::importHook()
{
    static ImportFile hook = &transfer::importFile;
    return hook;
}

frmImportacaoBar::frmImportacaoBar(core::Context& context, QWidget* parent)
    : core::Screen(context, core::ScreenId::frmImportacaoBar, parent)
{
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Importando Dados..."));
    setOwnHelpTopic(QStringLiteral("importacao.htm"));
    platform::form::size(this, 5070, 1365);
    Label1 = platform::form::label(this, "Label1", QStringLiteral("Aguarde, a operação poderá levar alguns minutos"),
                                   240, 180, 4590, 255);
    Label1->setAlignment(Qt::AlignCenter);
    pBar1 = platform::form::make<QProgressBar>(this, "pBar1", 240, 600, 4590, 375);
    pBar1->setRange(0, 1);
    pBar1->setValue(0);
    pBar1->setTextVisible(false);
}

bool frmImportacaoBar::Importar(const TransferFile& file, qint32 nseqnc)
{
    bool committed = false;
    bool full = false;
    {
        platform::WaitCursor wait;
        // The import reports its own failures; one that escapes it still
        // goes through the error routine and never stops the run.
        core::handled(ctx, [&] {
            try {
                committed = importHook() && importHook()(ctx, file, nseqnc);
            } catch (const DiskFull&) {
                full = true;
            }
        });
    }
    // A full disk ends the run: no further file would fit either.
    if (full)
        throw DiskFull{};
    if (committed) {
        pBar1->setValue(pBar1->value() + 1);
        pBar1->repaint();
    }
    return committed;
}

}  // namespace transfer
