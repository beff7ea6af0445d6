/*
 * Finds a company activity by a piece of its description and applies the chosen one to the request
 * screen. A search fills the result box with descriptions and the hidden list with keys in the
 * same order, so a box index is also the row of its key. A user's choice and a restored activity
 * both end in cmbCNAEbusca_Click, which looks the activity up by its key and sets the objective
 * buttons and the W factor. The lists are filled with the box's signals blocked, so that filling
 * does not count as choosing.
 */
#include "declaration/activity_picker.h"

#include "core/context.h"
#include "declaration/frmObjtv.h"
#include "declaration/option_buttons.h"
#include "declaration/request_rules.h"
#include "declaration/request_store.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>

namespace declaration {

using namespace rules;

namespace {

// An old prompt that the box never shows any more; searching it does nothing.
const QString kOldBuscaPrompt =
    QStringLiteral("(Digite parte da descrição da Atividade da sua Empresa e clique em Buscar)");

}  // namespace

void ActivityPicker::clearLists()
{
    // Emptying is no choice: the result box runs nothing.
    const QSignalBlocker block(f.cmbCNAEbusca);
    f.cmbCNAEbusca->clear();
    f.lstCNAEbusca->clear();
}

// Follows the hidden list's current row, not the box, so it gives the new key only once
// cmbCNAEbusca_Click has moved that row.
QString ActivityPicker::chosenKey() const
{
    const QListWidgetItem* item = f.lstCNAEbusca->currentItem();
    return item && f.lstCNAEbusca->currentRow() >= 0 ? item->text() : QString();
}

void ActivityPicker::cmdBusca_Click()
{
    f.cmbCNAEbusca->show();
    clearLists();
    f.cmbCNAEbusca->setFocus();
    const QString text = f.txtCNAEbusca->text();
    if (text == kOldBuscaPrompt)
        return;
    QList<store::ActivityRow> rows;
    {
        // The inner block ends the wait cursor's life before the popup or the message opens.
        platform::WaitCursor wait;
        rows = store::searchActivities(ctx.db(), text);
    }
    clearLists();
    {
        // Qt makes the first item added to an empty combo box current, which would signal a choice
        // before its key is in the list.
        const QSignalBlocker block(f.cmbCNAEbusca);
        for (const store::ActivityRow& r : rows) {
            f.cmbCNAEbusca->addItem(r.dcnae);
            f.lstCNAEbusca->addItem(activityKey(r.ccnae, r.nseqnc));
        }
        // Adding is no choice either.
        f.cmbCNAEbusca->setCurrentIndex(-1);
        f.lstCNAEbusca->setCurrentRow(-1);
    }
    if (f.cmbCNAEbusca->count() > 0) {
        f.cmbCNAEbusca->showPopup();
        return;
    }
    f.inform(QStringLiteral("Não há atividade para esta busca"), platform::Icon::Exclamation);
    f.txtCNAEbusca->setFocus();
    f.txtCNAEbusca->selectAll();
}

void ActivityPicker::restore(const QString& description, const QString& key)
{
    clearLists();
    {
        const QSignalBlocker block(f.cmbCNAEbusca);
        f.cmbCNAEbusca->addItem(description);
        f.cmbCNAEbusca->setCurrentIndex(-1);
    }
    f.lstCNAEbusca->addItem(key);
    // The step from -1 to 0 is what signals the choice, so the key must already be in the list:
    // the handler reads row 0.
    f.cmbCNAEbusca->setCurrentIndex(0);
    f.cmbCNAEbusca->show();
}

void ActivityPicker::cmbCNAEbusca_Click()
{
    // With index -1 the key list loses its current row and the handler stops before touching the
    // objectives or the W factor.
    const int index = f.cmbCNAEbusca->currentIndex();
    f.lstCNAEbusca->setCurrentRow(index);
    f.txtCNAEbusca->setText(f.cmbCNAEbusca->currentText());
    if (index < 0)
        return;
    const QString key = chosenKey();
    const std::optional<store::ActivityRow> row =
        store::activity(ctx.db(), activityCode(key).toLongLong(), activitySequence(key).toLongLong());
    const bool both = row && row->spreviconcm;
    // While the objectives frame is disabled, buttons may still be cleared and disabled here, but
    // none is enabled.
    const bool enabling = f.frameobjto->isEnabled();
    // Some activities are licensed with the preliminary and installation licences together.
    for (int i : {int(kLP), int(kLI)}) {
        if (both) {
            deselect(f.optobjto[i]);
            f.optobjto[i]->setEnabled(false);
        } else if (enabling) {
            f.optobjto[i]->setEnabled(true);
        }
    }
    // An activity that was not found counts as not combined and takes the second branch.
    if (both) {
        if (enabling)
            f.optobjto[kLPLI]->setEnabled(true);
    } else {
        deselect(f.optobjto[kLPLI]);
        f.optobjto[kLPLI]->setEnabled(false);
    }
    f.sPreviConcm = both ? QStringLiteral("S") : QString();
    const QVariant w = row && !row->w.isNull() ? row->w : QVariant(QString());
    if (f.loading())
        f.vFatorW = w;
    // Follows each choice, while vFatorW changes only during a load, so the two can differ once
    // the user picks another activity.
    f.vFatorWAtual = w;
}

}  // namespace declaration
